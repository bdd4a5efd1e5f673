// A handwritten check's deduction line opened as the check form opens it: the deduction list in file order
// with accruals marked, the amount typed, refusals that only move the focus, the check's employee on the
// line, and nothing written by a view or a cancelled insert.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

namespace {

const char* const deductionForm = "UpdatePRHCkDet";

// Every test works on one stored check, id 5 of employee 7. It scripts the form first, then open
// runs the form on that check and lines reads back what was stored.
struct HandCheckDeductionLine : ::testing::Test {
    HandCheckDeductionLine()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        // File order is not number order: the list follows the file.
        c.add(PRDED{.DEDNUMBER = 9, .DESCRIPTION = "Union Dues"});
        // The accrual sits in the middle of the file and has the lowest number, so sorting by
        // number would move it to the front and be noticed.
        c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Pension Match", .ACCRUAL = 1});
        c.add(PRDED{.DEDNUMBER = 5, .DESCRIPTION = "Twenty-Five Character Nam"});
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TimesheetID = 5, .TYPE = "H"});
    }
    // Stands in for the check form: it puts the header and the line in their buffers, sets the
    // request, runs the form and returns its response. A recordId of 0 means a new line.
    int open(int request, ULong recordId = 0)
    {
        s.buffer<PRTIMHD>().TimesheetID = 5;
        get(s, PRTH::KEYTIMESHEETID);
        if (recordId) {
            s.buffer<PRHCKDET>().RECORDID = recordId;
            EXPECT_EQ(get(s, PRHCD::KEYRECORDID), err::None);
        } else {
            // Clearing comes first, because it would wipe the timesheet id set below; without it,
            // fields of a line read earlier could leak into the new one.
            clear(On<PRHCKDET>(s));
            s.buffer<PRHCKDET>().TIMESHEETID = 5;   // the check form's list primes its range
        }
        s.GLOBALREQUEST = request;
        UpdatePRHCkDet(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Returns copies in record id order, so a list taken before the form runs can be compared with
    // one taken after it.
    std::vector<PRHCKDET> lines()
    {
        std::vector<PRHCKDET> out;
        for (auto& l : walk<PRHCKDET>(s, PRHCD::KEYRECORDID))
            out.push_back(l);
        return out;
    }
    // The employee defaults to 0, which lets a test see whether the form filled in the check's
    // employee.
    ULong stored(UShort number, const char* description, const char* amount, UShort employee = 0)
    {
        PRHCKDET l{.TIMESHEETID = 5, .EmployeeID = employee, .DESCRIPTION = description, .DEDNUMBER = number};
        l.AMOUNT = Decimal(amount);
        return c.add(l).RECORDID;
    }

    // The session reference is bound from the company, so the company has to be declared before
    // it.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(HandCheckDeductionLine, InsertListsEveryDeductionInFileOrderAndSavesTheChosenOneForTheChecksEmployee)
{
    ui.on(deductionForm)
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Deduction");
            const Control& list = w.control("?PRD:DESCRIPTION");
            // A new line starts with no deduction chosen, although the list is already filled.
            EXPECT_EQ(list.display(), "");
            // This must stop the check on a wrong count, since the loop below indexes the rows.
            ASSERT_EQ(list.rows.size(), 3u);
            const std::vector<std::pair<std::string, std::string>> expected = {
                {"Union Dues", "Deduction"}, {"Pension Match", "Accrual"}, {"Twenty-Five Character Nam", "Deduction"}};
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(list.rows[i][0].text, expected[i].first);
                EXPECT_EQ(list.rows[i][1].text, expected[i].second);
            }
        })
        .choose("?PRD:DESCRIPTION", "Twenty-Five Character Nam")
        .type("?PRHCD:AMOUNT", "-12.50")
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].TIMESHEETID, 5);
    EXPECT_EQ(saved[0].EmployeeID, 7);
    EXPECT_EQ(saved[0].DEDNUMBER, 5);
    // The 25-character name is kept whole and padded with 5 blanks to the field's 30.
    EXPECT_EQ(saved[0].DESCRIPTION.padded(), std::string("Twenty-Five Character Nam") + std::string(5, ' '));
    // A negative amount is accepted as typed.
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("-12.50"));
    EXPECT_NE(saved[0].RECORDID, 0u);
}

// With both fields empty the amount is asked for first; only when 40 is typed does the next OK
// move on to the deduction. No message appears either time.
TEST_F(HandCheckDeductionLine, OkWantsAnAmountFirstThenADeductionWithoutAWord)
{
    ui.on(deductionForm)
        .press("?OK")
        .expectFocus("?PRHCD:AMOUNT")
        .type("?PRHCD:AMOUNT", "40")
        .press("?OK")
        .expectFocus("?PRD:DESCRIPTION")
        .check([&](Window&) { EXPECT_TRUE(ui.messages.empty()); })
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());   // the cancelled insert leaves no row
}

// Only the deduction is chosen anew, so number and description must change together, from 9 to 3,
// while the amount of 25.00 stays.
TEST_F(HandCheckDeductionLine, ChangeShowsTheLinesDeductionTakesAnAccrualAndNamesTheChecksEmployee)
{
    const ULong id = stored(9, "Union Dues", "25.00");
    ui.on(deductionForm)
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Deduction");
            EXPECT_EQ(w.control("?PRD:DESCRIPTION").display(), "Union Dues");
        })
        .choose("?PRD:DESCRIPTION", "Pension Match")
        .press("?OK");
    EXPECT_EQ(open(ChangeRecord, id), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].DEDNUMBER, 3);
    EXPECT_EQ(clip(saved[0].DESCRIPTION.view()), "Pension Match");
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("25.00"));
    // The line was stored with employee 0; saving the change took 7 from the check's header.
    EXPECT_EQ(saved[0].EmployeeID, 7);
}

TEST_F(HandCheckDeductionLine, AViewedLineRefusesEditsAndOkWritesNothing)
{
    const ULong id = stored(9, "Union Dues", "25.00");
    const auto before = lines();
    ui.on(deductionForm)
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_FALSE(w.control("?PRHCD:AMOUNT").editable());
        })
        .press("?OK");
    open(ViewRecord, id);
    const auto after = lines();
    ASSERT_EQ(after.size(), 1u);
    // Both are still 0 here, whereas a saved change would have made it 7.
    EXPECT_EQ(after[0].EmployeeID, before[0].EmployeeID);   // not even the employee is filled in
    EXPECT_EQ(Decimal(after[0].AMOUNT), Decimal("25.00"));
}

} // namespace

} // namespace tespr
