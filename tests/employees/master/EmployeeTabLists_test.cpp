// The employee form's lists of the employee's own rows: each shows only this employee's rows, opens the
// row's form by name with the row (or a new one keyed to the employee) in the buffer, refuses to delete the
// change log's own history entries, writes back only the W-2 boxes the view changed, sends its rows under
// the employee's title, only shows in a view, and takes back what an abandoned new employee added.
#include "tests/employees/master/EmployeeFormTest.h"

#include "platform/data/Database.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

namespace {

// Runs the employee form against a company holding two employees with similar rows, and compares
// the cells of its lists with the stored rows. Scripts are queued by window name before the form
// runs; a button that opens another form meets either a second script or a replacement procedure
// that does the write itself. Checks inside a script see the state while the form is open, and
// those after the run see what OK or Cancel left behind. A second session on the same folder plays
// another clerk.
Lines column(Window& w, const std::string& list, int col = 0)
{
    Lines out;
    for (auto& r : w.control(list).rows) {
        std::string_view cell = clipView(r[std::size_t(col)].text);
        // An all-blank cell makes find_first_not_of return npos, and substr would throw on that;
        // the min turns it into the cell's size and so an empty string. "   40.00" becomes
        // "40.00".
        out.emplace_back(cell.substr(std::min(cell.size(), cell.find_first_not_of(' '))));   // figures are right-aligned
    }
    return out;
}

// The user highlighting a row of a list other than the window's first.
UiEvent row(std::string list, int n)
{
    // Rows count from 1, so row("?LIST:5", 3) highlights the third line.
    return UiEvent{.kind = EventKind::NewSelection, .control = std::move(list), .row = n};
}

// Gives both employees a state, a locality, a document, a dependent and history, with values that
// differ by employee, so a row in the wrong list can be told by its text.
struct EmployeeTabLists : EmployeeFormTest {
    EmployeeTabLists()
    {
        c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .TaxState = "CA",
                    .PayPeriods = Decimal(26)});
        c.add(PREMP{.EmployeeID = 5, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee"});
        for (UShort id : {4, 5}) {
            c.add(PREMPS{.EmployeeID = id, .StateID = id == 4 ? "CA" : "NV"});
            c.add(PREMPL{.EmployeeID = id, .LocalityID = id == 4 ? "CARS" : "RENO"});
            c.add(EXPIRE{.EXPIREID = id, .EMPLOYEEID = id, .Document = id == 4 ? "License" : "Badge"});
            c.add(PREMPDEP{.EMPLOYEEID = id, .FirstName = id == 4 ? "Sue" : "Max", .MiddleInitial = "T",
                           .LastName = "Ray", .Relationship = "Daughter"});
        }
        // The type "Auto" marks the entry that the form must refuse to delete; the "Review" rows
        // are ordinary ones.
        c.add(PREMPHST{.EMPLOYEEID = 4, .Type = "Auto", .Description = "Raise"});
        c.add(PREMPHST{.EMPLOYEEID = 4, .Type = "Review", .Description = "Annual review"});
        c.add(PREMPHST{.EMPLOYEEID = 5, .Type = "Review", .Description = "Other review"});
    }
    std::vector<std::string> dependants(UShort id)
    {
        std::vector<std::string> out;
        // Reads the stored rows in record order, independent of the list on screen, so a test can
        // tell a redraw from a real write.
        for (auto& r : walk<PREMPDEP>(s, PREP::KEYRECORDID))
            if (r.EMPLOYEEID == id)
                out.push_back(r.FirstName.str());
        return out;
    }
    std::vector<std::string> history(UShort id)
    {
        std::vector<std::string> out;
        for (auto& r : walk<PREMPHST>(s, PREH::KEYRECORDID))
            if (r.EMPLOYEEID == id)
                out.push_back(r.Description.str());
        return out;
    }
};

TEST_F(EmployeeTabLists, EachListShowsOnlyThisEmployeesRows)
{
    // The states and localities show the figures of the year the form shows, else 0.
    const auto year = static_cast<UShort>(s.clock().today().year());
    // The amount sits in both the second quarter and the year to date, so it should appear in
    // columns 3 and 6 of the states list.
    c.add(PRPRIORS{.EmployeeID = 4, .EarningsYear = year, .StateID = "CA", .Q2StateGrossUser = Decimal(1500),
                   .YTDStateGrossUser = Decimal(1500)});
    // Last year's 9 must not be added to or replace the 1,500.00 of the year shown.
    c.add(PRPRIORS{.EmployeeID = 4, .EarningsYear = UShort(year - 1), .StateID = "CA", .Q2StateGrossUser = Decimal(9)});
    // The same locality as employee 4's but under employee 5: a lookup by year and locality alone
    // would show this 8 instead of 0.00.
    c.add(PRPRIORL{.EmployeeID = 5, .EarningsYear = year, .LocalityID = "CARS", .Q1LocalGrossUser = Decimal(8)});
    load(4);
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?BROWSE:4"), (Lines{"CA"}));
            EXPECT_EQ(column(w, "?BROWSE:4", 3), (Lines{"1,500.00"}));
            EXPECT_EQ(column(w, "?BROWSE:4", 6), (Lines{"1,500.00"}));
            EXPECT_EQ(column(w, "?BROWSE:2"), (Lines{"CARS"}));
            EXPECT_EQ(column(w, "?BROWSE:2", 2), (Lines{"0.00"}));
            EXPECT_EQ(column(w, "?LIST:DOCUMENTS"), (Lines{"License"}));
            // The name is put together from its parts, with a period after the initial. A
            // dependent without initial and last name shows as plain "Tim" in the next test.
            EXPECT_EQ(column(w, "?LIST:2"), (Lines{"Sue T. Ray"}));
            EXPECT_EQ(column(w, "?LIST:2", 1), (Lines{"Daughter"}));
            EXPECT_EQ(column(w, "?LIST", 2), (Lines{"Auto", "Review"}));
            EXPECT_EQ(column(w, "?LIST", 5), (Lines{"Raise", "Annual review"}));
        })
        .press("?Cancel");
    run(ChangeRecord);
}

TEST_F(EmployeeTabLists, AddOpensTheRowsFormByNameWithANewRowOfTheEmployee)
{
    load(4);
    std::vector<int> requests;
    // Replaces the dependent form by name, so the test sees exactly what the list hands over: the
    // request and the record buffer.
    overrideProcedure(s, "UpdatePREmpDep", [&requests](Session& s, const std::vector<ExportValue>&) {
        requests.push_back(s.GLOBALREQUEST);
        auto& PREP = s.buffer<PREMPDEP>();
        // The employee number has to be in the buffer before the form opens, as the replacement
        // fills in nothing but the first name.
        EXPECT_EQ(PREP.EMPLOYEEID, 4);
        PREP.FirstName = "Tim";
        // The response tells the list whether a row was added, so a failed add must not report
        // completion.
        s.GLOBALRESPONSE = add(On<PREMPDEP>(s)) == err::None ? RequestCompleted : RequestCancelled;
        return ExportValue{};
    });
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .press("?INSERT:2")
        .check([](Window& w) { EXPECT_EQ(column(w, "?LIST:2"), (Lines{"Sue T. Ray", "Tim"})); })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(requests, (std::vector<int>{InsertRecord}));
    EXPECT_EQ(dependants(4), (std::vector<std::string>{"Sue", "Tim"}));
}

TEST_F(EmployeeTabLists, DeductionsListInCalculationOrderAndTheMovesReorderIt)
{
    // Deductions 1 and 3 are flat amounts and 2 is a percent; the ACCRUAL flag on 3 is what turns
    // its label into "Employer Accrual".
    c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Flat", .TYPE = "Flat Amount"});
    c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Net", .TYPE = "Percent of Net"});
    c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Pension", .TYPE = "Flat Amount", .ACCRUAL = 1});
    // The priorities are stored as 30, 10, 20, 40, so a list in the order of adding would put
    // Union dues first instead of Pension. Two rows share deduction 1, which is why the checks go
    // by description.
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 1, .PRIORITY = 30, .DEDDESCRIPTION = "Union dues", .RATE = 1234.5});
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 3, .PRIORITY = 10, .DEDDESCRIPTION = "Pension", .RATE = 40});
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 1, .PRIORITY = 20, .DEDDESCRIPTION = "Uniforms", .RATE = 5});
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 2, .PRIORITY = 40, .DEDDESCRIPTION = "Savings", .RATE = 5});
    c.add(PREMPD{.EmployeeID = 5, .DedNumber = 1, .PRIORITY = 15, .DEDDESCRIPTION = "Other"});
    // The year figures of the deduction, of the year the form shows only.
    const auto year = static_cast<UShort>(s.clock().today().year());
    c.add(PRPRIORD{.EmployeeID = 4, .EARNINGSYEAR = year, .DedNumber = Decimal(3), .QUARTER2USER = Decimal(1200),
                   .YEARUSER = Decimal(1200)});
    // This row and the next one carry figures for deduction 2 under the wrong year and the wrong
    // employee. Savings must therefore show 0.00, not 9.00 or 8.00.
    c.add(PRPRIORD{.EmployeeID = 4, .EARNINGSYEAR = UShort(year - 1), .DedNumber = Decimal(2),
                   .YEARUSER = Decimal(9)});
    c.add(PRPRIORD{.EmployeeID = 5, .EARNINGSYEAR = year, .DedNumber = Decimal(2), .YEARUSER = Decimal(8)});
    load(4);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Deductions/Fringes")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?LIST:5", 1), (Lines{"Pension", "Uniforms", "Union dues", "Savings"}));
            EXPECT_EQ(column(w, "?LIST:5"),
                      (Lines{"Employer Accrual", "Standard Deduction", "Standard Deduction", "Standard Deduction"}));
            // The same rate of 5 reads "5.00" for the flat Uniforms and "5.00%" for the
            // percent-of-net Savings, as the picture follows the deduction's type.
            EXPECT_EQ(column(w, "?LIST:5", 2), (Lines{"40.00", "5.00", "1,234.50", "5.00%"}));
            EXPECT_EQ(w.control("?LIST:5").columns[4].header, "Quarter 2");
            EXPECT_EQ(column(w, "?LIST:5", 4), (Lines{"1,200.00", "0.00", "0.00", "0.00"}));
            EXPECT_EQ(column(w, "?LIST:5", 7), (Lines{"1,200.00", "0.00", "0.00", "0.00"}));
        })
        .send(row("?LIST:5", 3))
        .press("?MOVETOP")
        .check([](Window& w) {
            // Union dues goes from third to first and the others keep their order among
            // themselves.
            EXPECT_EQ(column(w, "?LIST:5", 1), (Lines{"Union dues", "Pension", "Uniforms", "Savings"}));
            // The highlight has to follow the moved row: the next press picks no row again, and
            // still has to move Union dues.
            EXPECT_EQ(w.control("?LIST:5").selected, 1);
        })
        .press("?MOVEDOWN")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?LIST:5", 1), (Lines{"Pension", "Union dues", "Uniforms", "Savings"}));
        })
        .press("?Cancel");
    run(ChangeRecord);
}

TEST_F(EmployeeTabLists, PercentOfNetGoesLastAsTheFormOpensAndAfterTheDeductionFormAddsOne)
{
    c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Uniforms", .TYPE = "Flat Amount"});
    c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Savings", .TYPE = "Percent of Net"});
    c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Pension", .TYPE = "Flat Amount"});
    // Stored out of order, as a deduction added from elsewhere leaves it.
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 2, .PRIORITY = 10, .DEDDESCRIPTION = "Savings", .RATE = 5});
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 1, .PRIORITY = 20, .DEDDESCRIPTION = "Uniforms", .RATE = 5});
    // Priority 15 lies between employee 4's 10 and 20, so a reorder that ran over the whole file
    // would change it.
    c.add(PREMPD{.EmployeeID = 5, .DedNumber = 1, .PRIORITY = 15, .DEDDESCRIPTION = "Other"});
    auto stored = [this] {
        Lines out;
        // Walks by priority, which makes the result the stored calculation order rather than the
        // order on screen.
        for (auto& r : walk(s, PRED::KEYPRIORITY))
            if (r.EmployeeID == 4)
                out.push_back(r.DEDDESCRIPTION.str());
        return out;
    };
    load(4);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Deductions/Fringes")
        .check([&](Window& w) {
            // Savings was stored at 10 and Uniforms at 20, so this order appears only if opening
            // the form moved the percent of net behind the flat amount. The stored rows must agree
            // with the list.
            EXPECT_EQ(column(w, "?LIST:5", 1), (Lines{"Uniforms", "Savings"}));
            EXPECT_EQ(stored(), (Lines{"Uniforms", "Savings"}));
        })
        // The new deduction takes the last priority of the file, below Savings, until the form puts it right.
        .press("?INSERT:9")
        .check([&](Window& w) {
            EXPECT_EQ(column(w, "?LIST:5", 1), (Lines{"Uniforms", "Pension", "Savings"}));
            EXPECT_EQ(stored(), (Lines{"Uniforms", "Pension", "Savings"}));
        })
        .press("?Cancel");
    // Plays when ?INSERT:9 opens the deduction form, and so has to be queued before the run.
    // Deduction 3 is the flat Pension, which belongs ahead of Savings.
    ui.on("UpdatePREmployeeDeduction").type("?PRED:DedNumber", "3").type("?PRED:RATE", "40").press("?OK");
    run(ChangeRecord);
    // Cancel on an existing employee does not undo the added deduction or the new order.
    EXPECT_EQ(stored(), (Lines{"Uniforms", "Pension", "Savings"}));
    // The flag must be back at 0 once the form has closed, or it would carry over into later work
    // in the session.
    EXPECT_EQ(employeeModule(s).DeductionSaved, 0);
    // The other employee's deduction kept its priority.
    for (auto& r : walk(s, PRED::KEYPRIORITY))
        if (r.EmployeeID == 5) {
            EXPECT_EQ(r.PRIORITY, 15u);
        }
}

TEST_F(EmployeeTabLists, TheChangeLogsOwnHistoryEntriesAreNotDeleted)
{
    load(4);
    overrideProcedure(s, "UpdatePREmpHst", [](Session& s, const std::vector<ExportValue>&) {
        // The refused row must not get this far: had the form been opened for it, "Raise" would be
        // deleted below.
        EXPECT_EQ(s.GLOBALREQUEST, DeleteRecord);
        // As the history form's own window does: its delete is its work, kept as it completes.
        Database& db = *s.database();
        const auto form = db.openScope(Database::ScopeKind::Pending);
        s.GLOBALRESPONSE = del(On<PREMPHST>(s)) == err::None ? RequestCompleted : RequestCancelled;
        // Without keeping the scope the delete would still be pending when the replacement
        // returns, unlike a form that has finished its work.
        EXPECT_EQ(db.keepScope(form), err::None);
        return ExportValue{};
    });
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&History")
        .send(row("?LIST", 1))
        .press("?DELETE")
        .send(row("?LIST", 2))
        .press("?DELETE")
        .check([](Window& w) { EXPECT_EQ(column(w, "?LIST", 5), (Lines{"Raise"})); })
        .press("?Cancel");
    // One refusal is expected, for row 1, the "Auto" entry. Row 2, the review, goes without this
    // message.
    ui.expectMessage("Cannot Delete", "This automatic entry cannot be deleted.");
    run(ChangeRecord);
    // The review's delete stands although the employee form was then cancelled, as the history
    // form had completed it on its own.
    EXPECT_EQ(history(4), (std::vector<std::string>{"Raise"}));
    EXPECT_EQ(history(5), (std::vector<std::string>{"Other review"}));
}

TEST_F(EmployeeTabLists, TheW2ViewWritesBackOnlyTheBoxesItChangedAndKeepsAnotherClerksChange)
{
    c.add(PRPRIOR{.EmployeeID = 4, .EarningsYear = 2024});
    c.add(PRPRIOR{.EmployeeID = 4, .EarningsYear = 2025});
    c.add(PRPRIOR{.EmployeeID = 5, .EarningsYear = 2025});
    // A second session on the same company folder, so its writes reach the file without passing
    // through the buffers of the session under test.
    TestCompany other(c.folder(), false);
    auto stored = [](Session& on, UShort year) {
        Alias<PRPRIOR> a(on);
        a.EmployeeID = 4;
        a.EarningsYear = year;
        EXPECT_EQ(get(a, PRP::KEYEMPLOYEEYEAR), err::None);
        // The lambda's auto return type drops the reference, so the caller gets a copy that
        // outlives the local alias.
        return static_cast<PRPRIOR&>(a);
    };
    int opened = 0;
    // Another clerk changes the year's hours while the view is open.
    auto otherClerkSaves = [&](Window&) {
        // Runs inside the open view and shows that the view was given the highlighted year, row 2
        // of the list.
        EXPECT_EQ(s.buffer<PRPRIOR>().EarningsYear, 2025);
        Alias<PRPRIOR> row(other.session());
        row.EmployeeID = 4;
        row.EarningsYear = 2025;
        EXPECT_EQ(get(row, PRP::KEYEMPLOYEEYEAR), err::None);
        // The first opening stores 7 and the second 8, so a check can tell which save it is
        // looking at.
        row.YTDRegHoursUser = Decimal(++opened == 1 ? 7 : 8);
        EXPECT_EQ(put(row), err::None);
    };
    // Two scripts for one window are used in turn: the first opening just closes, the second types
    // into two boxes.
    ui.on("UpdatePRPriorW2").check(otherClerkSaves).press("&Close");
    ui.on("UpdatePRPriorW2")
        .check(otherClerkSaves)
        .type("?PRP:W28", "40")
        .type("?PRP:W214Desc", "Union dues")
        .press("&Close");
    load(4);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Federal")
        .check([](Window& w) { EXPECT_EQ(column(w, "?PRPRIORLIST"), (Lines{"2024", "2025"})); })
        .send(row("?PRPRIORLIST", 2))
        .press("?FEDW2BUTTON")
        .check([&](Window&) {
            // Only looked at: the row stays as the other clerk left it.
            EXPECT_EQ(stored(s, 2025).YTDRegHoursUser, Decimal(7));
            EXPECT_EQ(stored(s, 2025).W28, Decimal(0));
        })
        .press("?FEDW2BUTTON")
        .check([&](Window&) {
            const PRPRIOR r = stored(s, 2025);
            EXPECT_EQ(r.W28, Decimal(40));
            EXPECT_EQ(r.W214Desc, "Union dues");
            // The view had read the hours as 7 before the clerk stored 8. Writing back the whole
            // row would return them to 7; writing just the changed boxes leaves the 8.
            EXPECT_EQ(r.YTDRegHoursUser, Decimal(8)) << "the other clerk's change is kept";
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // The two changes touch different fields, so neither save may raise a message to the user.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(stored(s, 2025).W28, Decimal(40));
    EXPECT_EQ(stored(s, 2025).YTDRegHoursUser, Decimal(8));
    EXPECT_EQ(stored(s, 2024).W28, Decimal(0));
}

TEST_F(EmployeeTabLists, SendToTitlesNameTheEmployee)
{
    load(4);
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Notes/Dependents").press("?SENDTO:4").press("?Cancel");
    ui.on("SendTo_Window")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Send Dependents for Employee (4) Joe Ray To"); })
        .press("Cancel");
    run(ChangeRecord);
}

TEST_F(EmployeeTabLists, AViewOnlyShows)
{
    load(4);
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?LIST:DOCUMENTS"), (Lines{"License"}));
            // The buttons come from several lists, among them documents, dependents and history.
            // The loop names the failing control in its message, as one missed button would let a
            // view change data.
            for (const char* use : {"?INSERT:DOCUMENTS", "?CHANGE:DOCUMENTS", "?DELETE:DOCUMENTS", "?INSERT:5",
                                    "?DELETE:3", "?INSERT:2", "?DELETE"})
                EXPECT_TRUE(w.control(use).disabled) << use;
        })
        .press("?Cancel");
    run(ViewRecord);
}

TEST_F(EmployeeTabLists, RowsAddedForANewEmployeeGoWhenTheFormIsCancelled)
{
    overrideProcedure(s, "UpdatePREmpDep", [](Session& s, const std::vector<ExportValue>&) {
        // Sets no employee number: the row is found under 9 below because the form had already put
        // the number in the buffer.
        s.buffer<PREMPDEP>().FirstName = "Tim";
        s.GLOBALRESPONSE = add(On<PREMPDEP>(s)) == err::None ? RequestCompleted : RequestCancelled;
        return ExportValue{};
    });
    // The number is typed before the tab is used, since the dependent added there is keyed to it.
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "9")
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .press("?INSERT:2")
        .check([this](Window& w) {
            EXPECT_EQ(column(w, "?LIST:2"), (Lines{"Tim"}));
            // The dependent is really stored while the form is open, so the empty result after
            // Cancel shows a removal and not a write that never happened.
            EXPECT_EQ(dependants(9), (std::vector<std::string>{"Tim"}));
        })
        .press("?Cancel");
    run(InsertRecord);
    EXPECT_TRUE(dependants(9).empty());
}

} // namespace

} // namespace tespr
