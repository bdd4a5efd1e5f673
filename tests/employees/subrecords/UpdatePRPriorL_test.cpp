// The local figures editor: the locality's name, the quarters' totals, a Ctrl+click on one quarter, and a
// second row for a year on file refused.
#include "tests/employees/subrecords/PriorFigureTest.h"

#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"

namespace tespr {
namespace {

// Runs scripted sessions of the local figures editor against one employee and locality, then
// checks the row read back with priorLocalFigures. Three buffers matter: PREMPL says whose row and
// which locality is edited, PRLOCAL may hold any locality, and PRPRIORL carries the figures. Tests
// of an existing row call load first, because it files the row and reads it into the buffer.
// Inserts skip load when no earlier row is wanted.
struct UpdatePRPriorLTest : PriorFigureTest {
    // As the local tax form calls it: the employee locality row being edited and its locality.
    UpdatePRPriorLTest()
    {
        // Filed as well as placed in the buffer, so the name can be found by its key even when the
        // buffer holds something else.
        c.add(PRLOCAL{.LocalID = "SF", .StateID = "CA", .LocalName = "San Francisco"});
        s.buffer<PRLOCAL>().LocalID = "SF";
        s.buffer<PRLOCAL>().LocalName = "San Francisco";
        s.buffer<PREMPL>().EmployeeID = 7;
        s.buffer<PREMPL>().LocalityID = "SF";
    }
    // Sets the keys itself, so a test supplies just the figures and every loaded row lands on the
    // same employee, locality and year. It has to return void, because ASSERT_EQ leaves the
    // function with a plain return.
    void load(PRPRIORL row)
    {
        row.EmployeeID = 7;
        row.LocalityID = "SF";
        row.EarningsYear = 2025;
        c.add(row);
        auto& PRPL = s.buffer<PRPRIORL>();
        PRPL = row;
        ASSERT_EQ(get(s, PRPL::KEYEMPLOYEELOCALITYYEAR), err::None);
    }
};

TEST_F(UpdatePRPriorLTest, AQuarterTypedOrRestoredSetsTheYearToTheQuartersTotal)
{
    PRPRIORL row{};
    // The calculated quarters sum to 50 and the user's to 51, while the calculated year is 60.
    // Three different figures show which one the year cell takes at each step.
    row.Q1LocalTax = Decimal(30);
    row.Q1LocalTaxUser = Decimal(31);
    row.Q2LocalTax = Decimal(20);
    row.Q2LocalTaxUser = Decimal(20);
    row.YTDLocalTax = Decimal(60);
    row.YTDLocalTaxUser = Decimal(51);
    load(row);
    ui.on("UpdatePRPriorL")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing Local Values");
            EXPECT_EQ(shown(w, "?PRLO:LocalName"), "San Francisco");
            // 51 against 60, so the year opens green even though it agrees with its own quarters.
            EXPECT_EQ(look(w, "?PRPL:YTDLocalTaxUser"), "green: Ctrl-Click to restore value of 60.00");
        })
        .click("?PRPL:Q1LocalTaxUser", Key::MouseLeft, ctrl())
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRPL:YTDLocalTaxUser"), "50.00"); })
        .type("?PRPL:Q4LocalTaxUser", "10")
        .check([](Window& w) {
            // The click put the first quarter back to 30, making the year 30 + 20 = 50; the 10
            // typed now brings it to 60. That happens to equal the calculated year, so the green
            // goes although a quarter is still edited.
            EXPECT_EQ(shown(w, "?PRPL:YTDLocalTaxUser"), "60.00");
            EXPECT_EQ(look(w, "?PRPL:YTDLocalTaxUser"), "");
            // Nothing was calculated for the fourth quarter, so the figure offered for restoring
            // is zero.
            EXPECT_EQ(look(w, "?PRPL:Q4LocalTaxUser"), "green: Ctrl-Click to restore value of 0.00");
        })
        .press("OK");
    EXPECT_EQ(run(UpdatePRPriorL, ChangeRecord), RequestCompleted);
    const PRPRIORL saved = priorLocalFigures(s, 7, "SF", 2025);
    EXPECT_EQ(saved.Q1LocalTaxUser, Decimal(30));
    // The stored year is the total the window showed, including the fourth quarter's 10.
    EXPECT_EQ(saved.YTDLocalTaxUser, Decimal(60));
}

TEST_F(UpdatePRPriorLTest, ANewRowStartsFromTheEmployeeLocalityRowsPriorYearFigures)
{
    auto& PREL = s.buffer<PREMPL>();
    PREL.EmployeeID = 7;
    PREL.LocalityID = "SF";
    // The prior-year figures on the employee's locality row become the calculated year figures of
    // a new row. The negative tax checks that sign and thousands separator survive into the tip.
    PREL.PYLocalGross = Decimal("1234.50");
    PREL.PYLocalTax = Decimal("-1234.50");
    PREL.PYLocalOtherPay = Decimal(7);
    PREL.PYLocalNonTaxableDed = Decimal(3);
    ui.on("UpdatePRPriorL")
        .check([](Window& w) {
            // Green on opening means that the user's year does not start out equal to the
            // calculated one taken over.
            EXPECT_EQ(look(w, "?PRPL:YTDLocalGrossUser"), "green: Ctrl-Click to restore value of 1,234.50");
            EXPECT_EQ(look(w, "?PRPL:YTDLocalTaxUser"), "green: Ctrl-Click to restore value of -1,234.50");
        })
        .type("?EarningsYear", "2025")
        .press("OK");
    EXPECT_EQ(run(UpdatePRPriorL, InsertRecord), RequestCompleted);
    const PRPRIORL saved = priorLocalFigures(s, 7, "SF", 2025);
    // Read from the calculated fields: saving keeps what was taken over although no figure was
    // typed.
    EXPECT_EQ(saved.YTDLocalGross, Decimal("1234.50"));
    EXPECT_EQ(saved.YTDLocalTax, Decimal("-1234.50"));
    EXPECT_EQ(saved.YTDLocalOtherPay, Decimal(7));
    EXPECT_EQ(saved.YTDLocalNonTaxableDed, Decimal(3));
}

TEST_F(UpdatePRPriorLTest, ANewYearIsFiledUnderTheLocalityOfTheRowBeingEdited)
{
    // Two more localities, so a row filed under the wrong one would be a believable mistake and
    // not simply a failed lookup.
    c.add(PRLOCAL{.LocalID = "NWK", .StateID = "NJ", .LocalName = "Newark"});
    c.add(PRLOCAL{.LocalID = "PHL", .StateID = "PA", .LocalName = "Philadelphia"});
    // Whatever locality another window left in the PRLO buffer: one picked earlier, or none.
    for (const char* left : {"PHL", ""}) {
        SCOPED_TRACE(left);
        // Drops the figures left in the buffer by the pass before. Rows on file stay, as the count
        // of 2 after the loop shows.
        clear(On<PRPRIORL>(s));
        s.buffer<PRLOCAL>().LocalID = left;
        s.buffer<PRLOCAL>().LocalName = *left ? "Philadelphia" : "";
        auto& PREL = s.buffer<PREMPL>();
        PREL.EmployeeID = 7;
        PREL.LocalityID = "NWK";
        // The passes use different years because a second row for the same employee, locality and
        // year would be refused.
        const UShort year = *left ? 2024 : 2025;
        ui.on("UpdatePRPriorL")
            .check([](Window& w) { EXPECT_EQ(shown(w, "?PRLO:LocalName"), "Newark"); })
            .type("?EarningsYear", std::to_string(year))
            .type("?PRPL:Q1LocalTaxUser", "12")
            .press("OK");
        EXPECT_EQ(run(UpdatePRPriorL, InsertRecord), RequestCompleted);
        // The lookup by NWK finds the row whatever the PRLOCAL buffer held, and its year is the 12
        // typed in the first quarter.
        EXPECT_EQ(priorLocalFigures(s, 7, "NWK", year).YTDLocalTaxUser, Decimal(12));
    }
    EXPECT_EQ(c.count<PRPRIORL>(), 2);
}

TEST_F(UpdatePRPriorLTest, ASecondRowForAYearOnFileIsRefusedAndDeleteToo)
{
    load(PRPRIORL{});
    // No window is scripted for the delete: the message is the whole exchange.
    ui.expectMessage("Delete Not Allowed", "Deleting records is not allowed from this form.");
    EXPECT_EQ(run(UpdatePRPriorL, DeleteRecord), RequestCancelled);

    ui.on("UpdatePRPriorL")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding Prior Years Information"); })
        .type("?EarningsYear", "2025")
        .press("OK")
        .press("Cancel");
    // The year 2025 comes from load. The refusal leaves the window open, which is why the script
    // still has to press Cancel.
    ui.expectMessage("Duplicate Year",
                     "This employee already has figures for 2025.  Change that year's figures instead of adding it again.");
    EXPECT_EQ(run(UpdatePRPriorL, InsertRecord), RequestCancelled);
    // One row left proves both refusals at once: a delete would have made it 0, an insert 2.
    EXPECT_EQ(c.count<PRPRIORL>(), 1);
}

} // namespace
} // namespace tespr
