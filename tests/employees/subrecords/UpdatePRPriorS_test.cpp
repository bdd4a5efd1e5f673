// The state figures editor: a new row from the employee's state, real rows compared as reals, the single
// SDI wage figure, view mode, the question before a cancel that loses changes, and the ditto key.
#include "tests/employees/subrecords/PriorFigureTest.h"

#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {
namespace {

// Drives the state figures editor through scripted windows and compares the stored row with what
// was typed or restored. The PREMPS buffer supplies employee and state, load files and reads back
// a 2025 row for change and view runs, and stored fetches the result from file. The columns mix
// decimal amounts with floating-point ones, and some figures stand outside the pairing of
// calculated and user values; the tests cover both.
struct UpdatePRPriorSTest : PriorFigureTest {
    UpdatePRPriorSTest()
    {
        auto& PRES = s.buffer<PREMPS>();
        PRES.EmployeeID = 7;
        PRES.StateID = "CA";
    }
    // Fixes employee, state and year so that stored finds the row without arguments. The read by
    // key afterwards is what puts the filed row into the buffer the editor opens on.
    void load(PRPRIORS row)
    {
        row.EmployeeID = 7;
        row.StateID = "CA";
        row.EarningsYear = 2025;
        c.add(row);
        auto& PRPS = s.buffer<PRPRIORS>();
        PRPS = row;
        ASSERT_EQ(get(s, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    }
    // Reads by key after a run, so a check sees what was saved and not what was left on screen.
    PRPRIORS stored(UShort year = 2025) { return priorStateFigures(s, 7, "CA", year); }
};

TEST_F(UpdatePRPriorSTest, ANewRowTakesTheEmployeesStateAndTheQuartersTotals)
{
    ui.on("UpdatePRPriorS")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Record Will Be Added");
            // Nothing has been typed yet, so the state comes from the employee's state row set up
            // in the constructor.
            EXPECT_EQ(shown(w, "?PRPS:StateID"), "CA");
        })
        .type("?EarningsYear", "2025")
        .type("?PRPS:Q1StateTaxUser", "100")
        .type("?PRPS:Q2StateTaxUser", "25.50")
        .type("?PRPS:Q2WCEmployeeUser", "12.34")
        .type("?PRPS:Q4WCEmployeeUser", "0.66")
        .type("?PRPS:YTDSDIWage", "5000")
        .check([](Window& w) {
            // 100 + 25.50. The new row has no calculated tax, so any total other than zero shows
            // green.
            EXPECT_EQ(shown(w, "?PRPS:YTDStateTaxUser"), "125.50");
            EXPECT_EQ(look(w, "?PRPS:YTDStateTaxUser"), "green: Ctrl-Click to restore value of 0.00");
            // 12.34 + 0.66, from the second and fourth quarters; the empty ones count as zero.
            EXPECT_EQ(shown(w, "?PRPS:YTDWCEmployeeUser"), "13.00");
            // 5000 was typed here too, but this figure has no calculated partner to differ from,
            // so it stays plain.
            EXPECT_EQ(look(w, "?PRPS:YTDSDIWage"), "");
        })
        .press("OK");
    EXPECT_EQ(run(UpdatePRPriorS, InsertRecord), RequestCompleted);
    const PRPRIORS saved = stored();
    EXPECT_NE(saved.RECORDID, 0u);
    EXPECT_EQ(saved.YTDStateTaxUser, Decimal("125.50"));
    // This column is floating point, where a sum may miss 13 in its last bits. The tax above is a
    // decimal and is compared exactly.
    EXPECT_DOUBLE_EQ(saved.YTDWCEmployeeUser, 13.0);
    EXPECT_EQ(saved.YTDSDIWage, Decimal(5000));
}

TEST_F(UpdatePRPriorSTest, RealRowsCompareAsRealsAndTheSdiWagesAreNoPair)
{
    PRPRIORS row{};
    // The first real pair is equal and must stay plain; the second, 2.25 against 3, must be green.
    row.Q1UnempEmployee = 1.5;
    row.Q1UnempEmployeeUser = 1.5;
    row.Q1LiabEmployee = 2.25;
    row.Q1LiabEmployeeUser = 3;
    row.YTDSDIWage = Decimal(4000);
    // These two year figures have calculated values but no user values. They are here to show that
    // Restore All passes them over.
    row.YTDStateTaxableAccrual = Decimal(8);
    row.YTDSDIEmplr = Decimal(6);
    // Has a calculated value and an empty user value, and the script never clicks on it. Its
    // restored 7 can therefore only come from Restore All.
    row.Q3Disability = Decimal(7);
    load(row);
    ui.on("UpdatePRPriorS")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing State Values");
            EXPECT_EQ(look(w, "?PRPS:Q1UnempEmployeeUser"), "");
            EXPECT_EQ(look(w, "?PRPS:Q1LiabEmployeeUser"), "green: Ctrl-Click to restore value of 2.25");
        })
        .click("?PRPS:YTDSDIWage", Key::MouseLeft, ctrl())
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRPS:YTDSDIWage"), "4,000.00"); })
        .press("Restore All Calculated Figures")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRPS:Q1LiabEmployeeUser"), "2.25");
            EXPECT_EQ(look(w, "?PRPS:Q1LiabEmployeeUser"), "");
        })
        .press("OK");
    // Restoring proceeds in this run, as the 2.25 checked in the script shows.
    ui.expectMessage("Confirm Restore of Calculated Figures",
                     "Any figures displayed in GREEN have been edited by the user.|This process will restore the "
                     "system calculated figures for all|figures currently displayed in GREEN.|Do you wish to proceed?");
    EXPECT_EQ(run(UpdatePRPriorS, ChangeRecord), RequestCompleted);
    const PRPRIORS saved = stored();
    EXPECT_DOUBLE_EQ(saved.Q1LiabEmployeeUser, 2.25);
    // A cell nobody edited by hand is filled in as well, because its user value of 0 differed from
    // the calculated 7.
    EXPECT_EQ(saved.Q3DisabilityUser, Decimal(7));
    EXPECT_EQ(saved.YTDSDIWage, Decimal(4000));
    // Still zero although 8 was calculated, and likewise below although 6 was: these pairs lie
    // outside Restore All.
    EXPECT_TRUE(saved.YTDStateTaxableAccrualUser.isZero());
    EXPECT_TRUE(saved.YTDSDIEmplrUser.isZero());
}

TEST_F(UpdatePRPriorSTest, ViewingLocksTheFiguresAndCancellingAChangeAsksFirst)
{
    PRPRIORS row{};
    // Calculated 10 with a user value of 0, so the 10 typed later is a real change even though it
    // matches the calculation.
    row.Q1StateGross = Decimal(10);
    load(row);
    ui.on("UpdatePRPriorS")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_FALSE(w.control("?PRPS:Q1StateGrossUser").editable());
            EXPECT_FALSE(w.control("?PRPS:YTDSDIWage").editable());
            // The button is locked with the cells, or it would change the figures that typing
            // cannot.
            EXPECT_FALSE(w.control("?RestoreAll").usable());
        })
        .press("OK");
    EXPECT_EQ(run(UpdatePRPriorS, ViewRecord), RequestCancelled);

    // The first Cancel is answered with staying, so the typed figure must still be on screen; the
    // second one closes the window.
    ui.on("UpdatePRPriorS")
        .type("?PRPS:Q1StateGrossUser", "10")
        .press("Cancel")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRPS:Q1StateGrossUser"), "10.00"); })
        .press("Cancel");
    // The last argument is the answer given: 2 goes back to the window, 1 gives up the changes.
    // The two are used in this order.
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 2);
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 1);
    EXPECT_EQ(run(UpdatePRPriorS, ChangeRecord), RequestCancelled);
    // The typed 10 reached the window but not the file.
    EXPECT_TRUE(stored().Q1StateGrossUser.isZero());
}

TEST_F(UpdatePRPriorSTest, CtrlHRepeatsTheFigureOfTheRowSavedLast)
{
    // The completed save matters here: it makes 812.40 the figure of the last saved row, which the
    // next window repeats.
    ui.on("UpdatePRPriorS").type("?EarningsYear", "2024").type("?PRPS:Q2StateGrossUser", "812.40").press("OK");
    EXPECT_EQ(run(UpdatePRPriorS, InsertRecord), RequestCompleted);
    ui.on("UpdatePRPriorS")
        .type("?EarningsYear", "2025")
        .focus("?PRPS:Q2StateGrossUser")
        .key(Key::CtrlH)
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRPS:Q2StateGrossUser"), "812.40"); })
        .press("Cancel");
    // The typed year and the repeated figure are unsaved changes, so Cancel asks first.
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 1);
    EXPECT_EQ(run(UpdatePRPriorS, InsertRecord), RequestCancelled);
    // Just the 2024 row; repeating a figure stores nothing by itself.
    EXPECT_EQ(c.count<PRPRIORS>(), 1);
}

} // namespace
} // namespace tespr
