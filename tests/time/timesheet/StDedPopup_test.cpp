// The standard deductions popup: the employee's rows with their rate texts and this month's and year's
// figures, and Add and Change only for users who may change employees, see pay and see this employee.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/USERFILE.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

// Employee 7 has three deduction rows and employee 8 has one, so a list that ignored the employee
// would show four. Number 9 has no PRDED row on purpose.
struct DeductionPopup : ::testing::Test {
    DeductionPopup()
    {
        s.setUi(ui);
        // The same ID is used by the USERFILE rows added later; that record carries the rights
        // behind Add and Change.
        s.USERID = "ABC";
        c.add(PRDED{.DEDNUMBER = 1, .TYPE = "Flat Amount"});
        c.add(PRDED{.DEDNUMBER = 3, .TYPE = "Percent of Gross"});
        // Number 3 is added before number 1, so a list in order of entry would fail the test by
        // number.
        c.add(PREMPD{.EmployeeID = 7, .DedNumber = 3, .DEDDESCRIPTION = "Pension", .RATE = 10});
        c.add(PREMPD{.EmployeeID = 7, .DedNumber = 1, .DEDDESCRIPTION = "Uniform", .RATE = 25});
        c.add(PREMPD{.EmployeeID = 7, .DedNumber = 9, .DEDDESCRIPTION = "Gone", .RATE = 4});
        c.add(PREMPD{.EmployeeID = 8, .DedNumber = 1, .DEDDESCRIPTION = "Not his", .RATE = 1});
        // Figures of this year (the clock says January 2025) and of the year before.
        c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2025, .DedNumber = Decimal(1), .YEARUSER = Decimal("75.00"),
                       .JAN = Decimal("50.00"), .FEB = Decimal("25.00")});
        // Last year's 99.00 and 999.00 belong to deduction 3, which has no row for 2025. Its line
        // must therefore read 0.00 twice; either figure showing up means the year was not applied.
        c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = Decimal(3), .YEARUSER = Decimal("999.00"),
                       .JAN = Decimal("99.00")});
        // The popup takes no employee argument, so the employee is set in the session's PREMP
        // buffer before it is opened.
        s.buffer<PREMP>() = PREMP{.EmployeeID = 7, .FullName = "Ada Byron"};
    }
    // Call this at most once per test, and before the popup opens. The list test leaves it out to
    // cover a user without a record.
    void user(Byte edit, Byte pay, Byte executive)
    {
        c.add(USERFILE{.USERID = "ABC", .EditEmployees = edit, .ViewPayAmounts = pay, .ViewExecutivePayroll = executive});
    }
    // n counts from 0, and at() throws when the row is missing instead of reading past the end.
    static std::vector<std::string> row(Window& w, int n)
    {
        std::vector<std::string> texts;
        for (auto& cell : w.control("?List").rows.at(n))
            texts.push_back(cell.text);
        return texts;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(DeductionPopup, ListsTheEmployeesRowsByNumber)
{
    ui.on("StDedPopup")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Standard Deductions");
            // ASSERT leaves only this lambda when it fails, which is enough to keep the row
            // lookups below from running on a short list.
            ASSERT_EQ(w.control("?List").rows.size(), 3u);
            // The month figure is January's 50.00 and not February's 25.00; the year figure is
            // 75.00, which is both YEARUSER and the sum of the two months.
            EXPECT_EQ(row(w, 0), (std::vector<std::string>{" 1", "Uniform", "$25.00", "       50.00", "       75.00"}));
            EXPECT_EQ(row(w, 1), (std::vector<std::string>{" 3", "Pension", "         10.00%", "        0.00", "        0.00"}));
            // A row whose definition is gone shows its rate as money.
            EXPECT_EQ(row(w, 2)[2], "$4.00");
            // No user record: nothing to add or change with.
            EXPECT_TRUE(w.control("?INSERT").hidden);
            EXPECT_TRUE(w.control("?CHANGE").hidden);
        })
        .press("Close");
    StDedPopup(s);
    ui.done();
}

TEST_F(DeductionPopup, AddAndChangeFollowTheUsersRights)
{
    // Edit and pay rights are both required. The executive right matters only for an executive
    // employee: {1,1,0,0} shows the buttons, {1,1,0,1} hides them and {1,1,1,1} shows them again.
    struct Case {
        Byte edit, pay, executiveRight, executive;
        bool shown;
    } const cases[] = {
        {1, 1, 0, 0, true}, {1, 1, 0, 1, false}, {1, 1, 1, 1, true}, {0, 1, 1, 0, false}, {1, 0, 1, 0, false},
    };
    for (const auto& k : cases) {
        // Each case gets its own company, so there is a single "ABC" record with that case's
        // rights. The scripted ui is shared, which is why done() closes every round.
        TestCompany fresh;
        Session& t = fresh.session();
        t.setUi(ui);
        t.USERID = "ABC";
        fresh.add(USERFILE{.USERID = "ABC", .EditEmployees = k.edit, .ViewPayAmounts = k.pay,
                           .ViewExecutivePayroll = k.executiveRight});
        t.buffer<PREMP>().EmployeeID = 7;
        t.buffer<PREMP>().Executive = k.executive;
        ui.on("StDedPopup")
            .check([&](Window& w) {
                EXPECT_EQ(!w.control("?INSERT").hidden, k.shown) << int(k.edit) << int(k.pay) << int(k.executiveRight);
                EXPECT_EQ(!w.control("?CHANGE").hidden, k.shown);
            })
            .press("Close");
        StDedPopup(t);
        ui.done();
    }
}

TEST_F(DeductionPopup, AddOpensTheDeductionFormForTheEmployee)
{
    user(1, 1, 1);
    int opened = 0;
    // Stands in for the deduction form: it checks the request and the employee already placed in
    // the PREMPD buffer, then adds a row as a completed form would. The list must then grow from
    // three rows to four.
    overrideProcedure(s, "UPDATEPREMPLOYEEDEDUCTION@F", [&](Session& t, const std::vector<ExportValue>&) {
        ++opened;
        EXPECT_EQ(t.GLOBALREQUEST, InsertRecord);
        auto& PRED = t.buffer<PREMPD>();
        EXPECT_EQ(PRED.EmployeeID, 7);
        PRED.DedNumber = 1;
        PRED.DEDDESCRIPTION = "Boots";
        PRED.RATE = 5;
        add(On<PREMPD>(t));
        t.GLOBALRESPONSE = RequestCompleted;
        return ExportValue{};
    });
    ui.on("StDedPopup")
        .press("&Add")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 4u); })
        .press("Close");
    StDedPopup(s);
    ui.done();
    EXPECT_EQ(opened, 1);

    // Opened from a timesheet being viewed: no form opens.
    s.GLOBALREQUEST = ViewRecord;
    ui.on("StDedPopup")
        .check([](Window& w) {
            EXPECT_FALSE(w.reachable(w.control("?INSERT")));
            EXPECT_FALSE(w.reachable(w.control("?CHANGE")));
        })
        .press("Close");
    StDedPopup(s);
    ui.done();
    EXPECT_EQ(opened, 1);
    // Four rows from the fixture and the one added in the first visit; the second visit added
    // none.
    EXPECT_EQ(c.count<PREMPD>(), 5);
}

} // namespace
} // namespace tespr
