// Header clicks in the lists of the pay tables: every column header may be clicked without harm, and a
// column of the file sorts the list by value, again reversed; hand-filled lists sort their rows by value
// and a sorted list still acts on the row the user highlighted.
#include <functional>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Deductions.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Texts = std::vector<std::string>;

// Gives the trimmed texts of one column in the order shown. col counts from 0, unlike the header
// clicks, which count from 1; a row without that cell throws and fails the test instead of reading
// past its end.
Texts sortedColumn(Window& w, const std::string& list, std::size_t col)
{
    Texts out;
    for (auto& r : w.control(list).rows)
        out.push_back(trim(r.at(col).text));
    return out;
}

// Serves the tests that open a single window. The test over all browses does not use these
// members: it builds a company, session and script for each case and repeats the same two set-up
// calls there.
struct PayTableSorting : ::testing::Test {
    PayTableSorting()
    {
        s.setUi(ui);
        installWindowServices(s);
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

// Text that is no number makes value() throw, so a slip in the seed data shows at once and does
// not pass as zero.
Decimal amount(const char* text) { return Decimal::parse(text).value(); }

// Each list: its rows, its column count, and the first column's texts once a column is sorted ascending.
struct BrowseCase {
    // Names the window for the script and also the case in a failure message.
    const char* window;
    void (*procedure)(Session&);
    // Goes into GLOBALREQUEST before the call: 0 for the plain list, SelectRecord for lists opened
    // to pick from.
    int request;
    // Runs before the window opens, so besides adding records it can fill a session slot that the
    // list reads on opening.
    std::function<void(TestCompany&)> seed;
    // The loop clicks 1 to this number as real headers and treats the numbers next to that range
    // as refused events.
    int columns;
    // Counts from 1, as the header clicks do, and must name a column that can be sorted.
    int sortBy;
    // The sorted rows are recognised by their first column. The reverse order is derived from this
    // list, so the values in the sorted column must all differ; equal ones would leave the order
    // of their rows open.
    Texts ascending;
};

TEST_F(PayTableSorting, EveryBrowseSortsByItsColumnsAndNoHeaderThrows)
{
    const std::vector<BrowseCase> cases = {
        {"BrowsePRWC", BrowsePRWC, 0, [](TestCompany& c) {
             // The descriptions run against the codes: sorted they give B2, C3, A1. A list left in
             // code order would show A1, B2, C3 and fail.
             c.add(PRWC{.WCID = "A1", .Description = "zinc"});
             c.add(PRWC{.WCID = "B2", .Description = "Asphalt"});
             c.add(PRWC{.WCID = "C3", .Description = "mason"});
         }, 2, 2, {"B2", "C3", "A1"}},
        {"BrowsePRLiab", BrowsePRLiab, 0, [](TestCompany& c) {
             c.add(PRLIAB{.LBID = "A1", .Description = "zinc"});
             c.add(PRLIAB{.LBID = "B2", .Description = "Asphalt"});
             c.add(PRLIAB{.LBID = "C3", .Description = "mason"});
         }, 2, 2, {"B2", "C3", "A1"}},
        {"BrowsePRBCraft", BrowsePRBCraft, 0, [](TestCompany& c) {     // a number column by value
             // Compared as text, 100 would come before 9.5. By value the order is -12, 9.5, 100,
             // that is C3, B2, A1.
             c.add(PRBCRAFT{.CRAFT = "A1", .DESCRIPTION = "x", .BILLRATE = amount("100")});
             c.add(PRBCRAFT{.CRAFT = "B2", .DESCRIPTION = "x", .BILLRATE = amount("9.5")});
             c.add(PRBCRAFT{.CRAFT = "C3", .DESCRIPTION = "x", .BILLRATE = amount("-12")});
         }, 3, 3, {"C3", "B2", "A1"}},
        {"BrowsePRCTDet", BrowsePRCTDet, SelectRecord, [](TestCompany& c) {     // the table's range stays
             c.add(PRCTABLE{.TableID = "CITY", .Description = "City"});
             c.add(PRCTDET{.Craft = "A1", .TABLEID = "CITY", .BILLRATE = amount("100")});
             c.add(PRCTDET{.Craft = "B2", .TABLEID = "CITY", .BILLRATE = amount("9.5")});
             c.add(PRCTDET{.Craft = "C3", .TABLEID = "CITY", .BILLRATE = amount("20")});
             // D4 belongs to another table and has the lowest rate. If sorting dropped the limit
             // to CITY, it would appear as the first row.
             c.add(PRCTDET{.Craft = "D4", .TABLEID = "STATE", .BILLRATE = amount("1")});
             // The list takes its job and table from this slot, so it has to be filled before the
             // procedure is called.
             c.session().slot<JobCraftPick>() = {"1001", "CITY"};
         }, 3, 3, {"B2", "C3", "A1"}},
        {"BrowsePRCTable", BrowsePRCTable, 0, [](TestCompany& c) {
             c.add(PRCTABLE{.TableID = "A1", .Description = "zinc"});
             c.add(PRCTABLE{.TableID = "B2", .Description = "Asphalt"});
             c.add(PRCTABLE{.TableID = "C3", .Description = "mason"});
         }, 2, 2, {"B2", "C3", "A1"}},
        {"BrowsePRCert", BrowsePRCert, 0, [](TestCompany& c) {          // a REAL column by value
             // 100, 9.5 and 20 tell the two ways of sorting apart: text order would be 100, 20,
             // 9.5, value order is 9.5, 20, 100.
             c.add(PRCERT{.CertifiedID = "A1", .Description = "x", .REGULARRATE = 100});
             c.add(PRCERT{.CertifiedID = "B2", .Description = "x", .REGULARRATE = 9.5});
             c.add(PRCERT{.CertifiedID = "C3", .Description = "x", .REGULARRATE = 20});
         }, 5, 3, {"B2", "C3", "A1"}},
        {"BrowsePRDed", BrowsePRDed, 0, [](TestCompany& c) {            // Type and GL Account are computed
             c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "zinc", .ABBREVIATION = "Z"});
             c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Asphalt", .ABBREVIATION = "A"});
             // Number 10 lands in the middle when sorted by description. Number order 1, 2, 10 and
             // text order 1, 10, 2 both differ from the expected 2, 10, 1.
             c.add(PRDED{.DEDNUMBER = 10, .DESCRIPTION = "mason", .ABBREVIATION = "M"});
         }, 5, 3, {"2", "10", "1"}},
        {"BrowsePRFringe", BrowsePRFringe, 0, [](TestCompany& c) {
             // PAIDBY repeats among the three records, so the case sorts by the description, whose
             // values are distinct.
             c.add(PRFRINGE{.FRINGEID = 1, .PAIDBY = "Employee", .Description = "zinc"});
             c.add(PRFRINGE{.FRINGEID = 2, .PAIDBY = "Employer", .Description = "Asphalt"});
             c.add(PRFRINGE{.FRINGEID = 10, .PAIDBY = "Employee", .Description = "mason"});
         }, 4, 2, {"2", "10", "1"}},
        {"BrowsePRUnHd", BrowsePRUnHd, 0, [](TestCompany& c) {
             c.add(PRUNHD{.UNIONID = 1, .Description = "zinc"});
             c.add(PRUNHD{.UNIONID = 2, .Description = "Asphalt"});
             c.add(PRUNHD{.UNIONID = 10, .Description = "mason"});
         }, 2, 2, {"2", "10", "1"}},
        {"BrowsePRUnTabl", BrowsePRUnTabl, SelectRecord, [](TestCompany& c) {   // the union's name is looked up
             // The union holds its number as a number, while its tables hold the same 7 as text;
             // the lookup of the name has to bridge the two.
             c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7"});
             c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 1, .Description = "zinc"});
             c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 2, .Description = "Asphalt"});
             c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 10, .Description = "mason"});
         }, 4, 2, {"2", "10", "1"}},
    };
    // A fresh company for each turn keeps the records and the user's sort orders of one case out
    // of the next.
    for (auto& k : cases) {
        SCOPED_TRACE(k.window);
        TestCompany company;
        Session& s = company.session();
        ScriptUi ui;
        s.setUi(ui);
        s.USERID = "JQ";
        company.add(USERFILE{.USERID = "JQ"});
        installWindowServices(s);
        k.seed(company);
        // Built before the script, since the last check compares with it by reference.
        Texts descending(k.ascending.rbegin(), k.ascending.rend());
        // A reference, because the loop below goes on adding steps to this same visit.
        auto& visit = ui.on(k.window);
        // Clicks past either end never reach the window: the Ui's event is refused.
        for (int column = 0; column <= k.columns + 1; ++column)
            if (column < 1 || column > k.columns)
                visit.send({.kind = EventKind::HeaderPressed, .control = "?Browse:1", .column = column});
            else
                visit.header(column);
        // This click separates the loop from the sort that follows. In BrowsePRWC the loop ends on
        // column 2, which is also sortBy; two clicks in a row on it would reverse the order and
        // spoil the ascending check.
        visit.header(1, Modifiers{.shift = true})
            .header(k.sortBy)
            .check([&](Window& w) {
                EXPECT_EQ(sortedColumn(w, "?Browse:1", 0), k.ascending);
                // The header of the sorted column ends in a bracketed mark. Columns are stored
                // from 0, hence the minus 1.
                EXPECT_EQ(w.control("?Browse:1").columns[std::size_t(k.sortBy - 1)].header.back(), ']');
            })
            .header(k.sortBy)
            .check([&](Window& w) { EXPECT_EQ(sortedColumn(w, "?Browse:1", 0), descending); })
            .press("?Close");
        // The checks hold k and descending by reference, so the window has to run and finish
        // within this turn of the loop.
        s.GLOBALREQUEST = k.request;
        k.procedure(s);
        ui.done();
    }
}

// A computed column (the deduction's type) cannot be sorted: its click leaves the list in number order.
TEST_F(PayTableSorting, AComputedColumnLeavesTheOrderAlone)
{
    // Record 2 goes in first, and the two differ in ACCRUAL, so the expected 1, 2 is neither the
    // order of adding nor an accident of equal records.
    c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "b", .ACCRUAL = 1});
    c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "a"});
    ui.on("BrowsePRDed")
        .header(2)
        .check([](Window& w) {
            EXPECT_EQ(sortedColumn(w, "?Browse:1", 0), (Texts{"1", "2"}));
            // The header text stays bare: no sort mark is added for a click that sorts nothing.
            EXPECT_EQ(w.control("?Browse:1").columns[1].header, "Type");
        })
        .press("?Close");
    BrowsePRDed(s);
    ui.done();
}

// The employees who carry a deduction sort by name and back by number; the numbers by value.
TEST_F(PayTableSorting, TheInUseListSortsByValue)
{
    // This window has no file behind it. It shows the rows of the session's queue, which must be
    // filled before it opens.
    auto& queue = s.slot<EmployeeQueue>().rows;
    // 9, 10 and 100 would sort as 10, 100, 9 if compared as text. The small letter in adams
    // matters as well: it comes before Baker only if case is ignored.
    queue = {{.EQEMPLOYEEID = 9, .EQEMPLOYEENAME = "Young"}, {.EQEMPLOYEEID = 10, .EQEMPLOYEENAME = "adams"},
             {.EQEMPLOYEEID = 100, .EQEMPLOYEENAME = "Baker"}};
    ui.on("DisplayEmpQ")
        .header(2)
        .check([](Window& w) { EXPECT_EQ(sortedColumn(w, "?EmployeeList", 0), (Texts{"10", "100", "9"})); })
        .header(1)
        .check([](Window& w) { EXPECT_EQ(sortedColumn(w, "?EmployeeList", 0), (Texts{"9", "10", "100"})); })
        .header(1)
        .check([](Window& w) { EXPECT_EQ(sortedColumn(w, "?EmployeeList", 0), (Texts{"100", "10", "9"})); })
        .press("?OK");
    DisplayEmpQ(s);
    ui.done();
}

// Sorted by a rate, the employee list still tags the employee highlighted, and Apply raises only that one.
TEST_F(PayTableSorting, ASortedPayIncreaseListTagsTheHighlightedEmployee)
{
    s.USERID = "JD";
    // Without the wage right the pay increase window would be refused before any list could be
    // sorted.
    c.add(USERFILE{.USERID = "JD", .ViewWageRates = 1});
    c.add(PRUNHD{.UNIONID = 1, .Description = "Carpenters"});
    c.add(PRUNTABL{.UNIONID = "1", .TABLEID = 7, .Description = "Journeyman"});
    // The rates order the employees as Baker 9.5, Clark 20, Adams 100. Row 2 is then Clark,
    // whereas in the order of their numbers it would be Baker, so a tag put on the wrong record
    // shows.
    c.add(PREMP{.EmployeeID = 1, .FullName = "Adams", .DefaultUnion = 7, .RegularRate = 100});
    c.add(PREMP{.EmployeeID = 2, .FullName = "Baker", .DefaultUnion = 7, .RegularRate = 9.5});
    c.add(PREMP{.EmployeeID = 3, .FullName = "Clark", .DefaultUnion = 7, .RegularRate = 20});
    ui.expectMessage("Process Complete", "The system changed the pay rates of 1 employee.");
    // The script's header clicks go to the window's first list; these go to the employees.
    auto post = [](UiEvent e) { return [e](Window& w) { w.post(e); }; };
    ui.on("GlobalPayIncrease")
        .check(post({.kind = EventKind::HeaderPressed, .control = "?Employees", .column = 4}))   // current Regular
        .check([](Window& w) { EXPECT_EQ(sortedColumn(w, "?Employees", 2), (Texts{"Baker", "Clark", "Adams"})); })
        .press("?UntagAll")
        .check(post({.kind = EventKind::NewSelection, .control = "?Employees", .row = 2}))
        .press("?Tag")
        .check([](Window& w) {
            // Everything was untagged before, so the one tick must come from the Tag button.
            auto& rows = w.control("?Employees").rows;
            EXPECT_EQ(rows[1][0].icon, "~Checkon.ico");      // Clark, where the user clicked
            EXPECT_EQ(rows[0][0].icon, "~Checkoff.ico");
        })
        .type("?Percent", "10")
        .press("?Apply")
        .press("?Close");
    GlobalPayIncrease(s);
    ui.done();
    Alias<PREMP> e(s);
    // The first element spells out the pair type and the others convert to it. Clark alone moves,
    // from 20 to 22.00; a raise given by unsorted position would turn Baker's 9.5 into 10.45.
    for (auto [id, rate] : {std::pair{1, 100.0}, {2, 9.5}, {3, 22.0}}) {
        e.EmployeeID = UShort(id);
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        EXPECT_DOUBLE_EQ(e.RegularRate, rate) << id;
    }
}

} // namespace
} // namespace tespr
