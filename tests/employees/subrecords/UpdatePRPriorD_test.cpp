// The deduction figures editor: each column's year as its quarters' total, Restore All leaving the months,
// and the deduction form told the calculated year of the row saved.
#include "tests/employees/subrecords/PriorFigureTest.h"

#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"

namespace tespr {
namespace {

// Plays scripted sessions of the deduction editor and checks both the window and the stored row. A
// script is queued with ui.on, and messages with ui.expectMessage, before run carries them out;
// priorDeductionFigures then reads the row back. Change and view runs need the row filed and read
// by key into the PRPRIORD buffer first, while an insert starts from the PREMPD buffer set here.
// Calculated figures and the user's figures sit in paired fields, the latter ending in USER, and a
// cell turns green when its pair differs.
struct UpdatePRPriorDTest : PriorFigureTest {
    // The insert test types no employee or deduction number, yet looks its row up under 7 and 3,
    // so these values have to agree with that lookup and with the keys of the rows the tests add.
    UpdatePRPriorDTest()
    {
        PRED.EmployeeID = 7;
        PRED.DedNumber = 3;
        PRED.DEDDESCRIPTION = "401(k)";
    }
    // A reference to the session's buffer, not a copy, so a test can read here what the editor
    // puts into PRED during run. It is bound before the constructor body runs, which is why the
    // body can use it.
    PREMPD& PRED = s.buffer<PREMPD>();
};

TEST_F(UpdatePRPriorDTest, ColumnsTotalTheirQuartersAndRestoreAllLeavesTheMonths)
{
    PRPRIORD row{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = 3};
    row.QUARTER1 = Decimal(100);
    row.QUARTER1USER = Decimal(100);
    // The calculated year of 400 is deliberately not the total of the quarters, so a summed year
    // and a restored one give different figures below.
    row.YEAR = Decimal(400);
    row.YEARUSER = Decimal(400);
    // The match column starts out edited, 55 against a calculated 50, in both the quarter and the
    // year. It is green before anything is typed.
    row.MATCHQUARTER2 = Decimal(50);
    row.MATCHQUARTER2USER = Decimal(55);
    row.MATCHYEAR = Decimal(50);
    row.MATCHYEARUSER = Decimal(55);
    row.MAR = Decimal(33);
    c.add(row);
    auto& PRPD = s.buffer<PRPRIORD>();
    PRPD = row;
    // Brings the stored row into the buffer the editor works on. A failed read ends the test here,
    // before a window opens on the wrong row.
    ASSERT_EQ(get(s, PRPD::KEYEMPLOYEEDEDYEAR), err::None);
    ui.on("UpdatePRPriorD")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing Deduction Values");
            EXPECT_EQ(shown(w, "?PRED:DedNumber"), "03");
            EXPECT_EQ(look(w, "?PRPD:MATCHQUARTER2USER"), "green: Ctrl-Click to restore value of 50.00");
            // The year cannot be typed over because it follows the quarters.
            EXPECT_FALSE(w.control("?PRPD:YEARUSER").editable());
        })
        .type("?PRPD:QUARTER2USER", "150")
        .check([](Window& w) {
            // 100 already in the first quarter plus the 150 typed gives 250, which differs from
            // the calculated 400 and so turns the year green.
            EXPECT_EQ(shown(w, "?PRPD:YEARUSER"), "250.00");
            EXPECT_EQ(look(w, "?PRPD:YEARUSER"), "green: Ctrl-Click to restore value of 400.00");
            // Typing in one column leaves the other column's year alone: still 55 from its own
            // second quarter.
            EXPECT_EQ(shown(w, "?PRPD:MATCHYEARUSER"), "55.00");
        })
        .type("?PRPD:MAR", "44")
        .press("Restore All Calcuated Figures")
        .check([](Window& w) {
            // The second quarter has no calculated figure, so restoring makes it zero, and a zero
            // quarter shows as blank.
            EXPECT_EQ(shown(w, "?PRPD:QUARTER2USER"), "");
            // Restore All copies the calculated year. Totalling the restored quarters would have
            // given 100.
            EXPECT_EQ(shown(w, "?PRPD:YEARUSER"), "400.00");
            EXPECT_EQ(shown(w, "?PRPD:MATCHYEARUSER"), "50.00");
            // 44 is the figure typed, 33 the one loaded; months have no calculated partner to go
            // back to.
            EXPECT_EQ(shown(w, "?PRPD:MAR"), "44.00");
        })
        .press("OK");
    ui.expectMessage("Confirm Restore of Calculated Figures",
                     "Any figures displayed in GREEN have been edited by the user.|This process will restore the "
                     "system calculated figures for all|figures currently displayed in GREEN.|Do you wish to proceed?");
    EXPECT_EQ(run(UpdatePRPriorD, ChangeRecord), RequestCompleted);
    const PRPRIORD saved = priorDeductionFigures(s, 7, 3, 2024);
    EXPECT_EQ(saved.MATCHQUARTER2USER, Decimal(50));
    EXPECT_EQ(saved.MAR, Decimal(44));
    // The parent form's buffer receives the year during the save. After the restore both year
    // fields hold 400, so which of the two is passed on is settled by the insert test further
    // down.
    EXPECT_EQ(PRED.YEAR, Decimal(400));
}

TEST_F(UpdatePRPriorDTest, CtrlClickOnAGreenYearPutsTheCalculatedYearBackWhateverTheQuartersSum)
{
    // Both years equal their quarters' total, 100 and 20, while the calculated years are 400 and
    // 80. A click that merely summed again would change nothing, so the restored figure is
    // unmistakable.
    PRPRIORD row{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = 3};
    row.QUARTER1 = Decimal(100);
    row.QUARTER1USER = Decimal(100);
    row.YEAR = Decimal(400);
    row.YEARUSER = Decimal(100);
    row.MATCHQUARTER1 = Decimal(20);
    row.MATCHQUARTER1USER = Decimal(20);
    row.MATCHYEAR = Decimal(80);
    row.MATCHYEARUSER = Decimal(20);
    c.add(row);
    auto& PRPD = s.buffer<PRPRIORD>();
    PRPD = row;
    ASSERT_EQ(get(s, PRPD::KEYEMPLOYEEDEDYEAR), err::None);
    ui.on("UpdatePRPriorD")
        .check([](Window& w) { EXPECT_EQ(look(w, "?PRPD:YEARUSER"), "green: Ctrl-Click to restore value of 400.00"); })
        .click("?PRPD:YEARUSER", Key::MouseLeft, ctrl())
        .click("?PRPD:MATCHYEARUSER", Key::MouseLeft, ctrl())
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRPD:YEARUSER"), "400.00");
            EXPECT_EQ(look(w, "?PRPD:YEARUSER"), "");
            EXPECT_EQ(shown(w, "?PRPD:MATCHYEARUSER"), "80.00");
            // Restoring the year does not reach back into the quarters.
            EXPECT_EQ(shown(w, "?PRPD:QUARTER1USER"), "100.00");
        })
        // A plain click restores nothing; a quarter typed afterwards totals the year again.
        .click("?PRPD:MATCHYEARUSER", Key::MouseLeft)
        .type("?PRPD:MATCHQUARTER2USER", "5")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRPD:MATCHYEARUSER"), "25.00"); })
        .press("OK");
    EXPECT_EQ(run(UpdatePRPriorD, ChangeRecord), RequestCompleted);
    const PRPRIORD saved = priorDeductionFigures(s, 7, 3, 2024);
    // Saving does not total the quarters again, or this would be back at 100.
    EXPECT_EQ(saved.YEARUSER, Decimal(400));
    // 20 from the first quarter plus the 5 typed; the new total replaces the 80 restored by the
    // click.
    EXPECT_EQ(saved.MATCHYEARUSER, Decimal(25));

    // Opened to view, a Ctrl+click changes nothing.
    PRPD = saved;
    ASSERT_EQ(get(s, PRPD::KEYEMPLOYEEDEDYEAR), err::None);
    // The match year is 25 against a calculated 80, so there is a figure that the click could
    // restore if viewing allowed it.
    ui.on("UpdatePRPriorD")
        .click("?PRPD:MATCHYEARUSER", Key::MouseLeft, ctrl())
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRPD:MATCHYEARUSER"), "25.00"); })
        .press("OK");
    // OK on a viewed row still reports a cancelled request, which tells the caller that nothing
    // was saved.
    EXPECT_EQ(run(UpdatePRPriorD, ViewRecord), RequestCancelled);
}

TEST_F(UpdatePRPriorDTest, ANewYearIsTheDeductionsAndTellsItsCalculatedYear)
{
    // A figure no row has, so the zero checked at the end must have been written by the save.
    PRED.YEAR = Decimal(999);
    // Occupies 2024, so the first OK in the script is refused while the window stays open for 2025
    // to be typed.
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = 3});
    ui.on("UpdatePRPriorD")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Prior Year Information"); })
        .type("?EarningsYear", "2024")
        .press("OK")
        .type("?EarningsYear", "2025")
        .type("?PRPD:MATCHQUARTER4USER", "12.5")
        .press("OK");
    ui.expectMessage("Duplicate Year",
                     "This employee already has figures for 2024.  Change that year's figures instead of adding it again.");
    EXPECT_EQ(run(UpdatePRPriorD, InsertRecord), RequestCompleted);
    const PRPRIORD saved = priorDeductionFigures(s, 7, 3, 2025);
    EXPECT_NE(saved.RECORDID, 0u);
    // The fourth quarter is the sole figure entered, so the year's total equals it.
    EXPECT_EQ(saved.MATCHYEARUSER, Decimal("12.5"));
    EXPECT_TRUE(PRED.YEAR.isZero());     // the new row's calculated year, not its user figure
}

} // namespace
} // namespace tespr
