// Header clicks in the lists of the tax tables: every column header may be clicked without harm, and a
// column sorts its list by value, again reversed; the hand-filled lists do the same with their rows and
// still open the row the user highlighted.
#include <functional>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/FederalTaxes.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateRates.h"
#include "setup/taxtables/StateTaxes.h"
#include "setup/taxtables/TaxTableForms.h"
#include "tests/setup/taxtables/TaxTablesTesting.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Texts = std::vector<std::string>;

// col counts from 0, unlike the header numbers used for clicks. The texts come in the order shown,
// trimmed so that padding does not matter, which makes the result a direct picture of the sort.
Texts shownColumn(Window& w, const std::string& list, std::size_t col)
{
    Texts out;
    for (auto& r : w.control(list).rows)
        out.push_back(trimmed(r.at(col).text));
    return out;
}

// One list and what sorting it should show. sortBy is a header number counted from 1 and shown a
// cell index counted from 0: for BrowsePRWCState the fourth header is clicked and the codes in the
// second cell, index 1, are read.
struct ListCase {
    const char* window;
    void (*procedure)(Session&);
    int request;
    std::function<void(TestCompany&)> seed;
    const char* list;
    int columns;
    int sortBy;
    std::size_t shown;              // the column whose texts are checked
    // The descending order is this list reversed, so a seed must not hold equal values in the
    // sorted column.
    Texts ascending;
    const char* close;
};

TEST(TaxTableSorting, EveryListSortsByItsColumnsAndNoHeaderThrows)
{
    // Serves both the state and the province list, each of which shows only its own rows. The
    // provinces also prove that case is ignored: "central" comes before "Prairie", while a plain
    // byte comparison would put the capital first.
    auto states = [](TestCompany& c) {
        c.add(PRSTATE{.StateID = "AZ", .StateName = "zeta"});
        c.add(PRSTATE{.StateID = "CA", .StateName = "Alpha"});
        c.add(PRSTATE{.StateID = "NV", .StateName = "mid"});
        c.add(PRSTATE{.StateID = "AB", .StateName = "Prairie"});
        c.add(PRSTATE{.StateID = "ON", .StateName = "central"});
    };
    // The employer rates 9.5, 20 and 100 give B2, C3, A1 by value; as text they would run 100, 20,
    // 9.5. The employee rates, sorted in IncreaseStateWC, include -3 so that a negative has to
    // come first: C3, A1, B2.
    auto wcRates = [](TestCompany& c) {
        c.add(PRSTWC{.STATEID = "OH", .WCID = "A1", .EMPLOYERRATE = 100, .EMPLOYEERATE = 1});
        c.add(PRSTWC{.STATEID = "OH", .WCID = "B2", .EMPLOYERRATE = 9.5, .EMPLOYEERATE = 2});
        c.add(PRSTWC{.STATEID = "OH", .WCID = "C3", .EMPLOYERRATE = 20, .EMPLOYEERATE = -3});
        // IncreaseStateWC works on the state in the session's buffer; no PRSTATE row is stored for
        // it.
        c.session().buffer<PRSTATE>().StateID = "OH";
    };
    const std::vector<ListCase> cases = {
        {"BrowsePRState", BrowsePRState, 0, states, "?Browse:1", 2, 2, 0, {"CA", "NV", "AZ"}, "?Close"},
        {"BrowsePRProvince", BrowsePRProvince, 0, states, "?Browse:1", 2, 2, 0, {"ON", "AB"}, "?Close"},
        {"BrowsePRLocal", BrowsePRLocal, SelectRecord, [](TestCompany& c) {
             c.add(PRLOCAL{.LocalID = "A1", .StateID = "OR", .LocalName = "zeta"});
             c.add(PRLOCAL{.LocalID = "B2", .StateID = "CA", .LocalName = "Alpha"});
             c.add(PRLOCAL{.LocalID = "C3", .StateID = "AZ", .LocalName = "mid"});
         }, "?Browse:1", 3, 3, 0, {"C3", "B2", "A1"}, "?Close"},
        {"BrowsePRTaxTabl", BrowsePRTaxTabl, SelectRecord, [](TestCompany& c) {
             c.add(PRTAXTBL{.StateID = "OH", .TableName = "single"});
             c.add(PRTAXTBL{.StateID = "OH", .TableName = "Married"});
             c.add(PRTAXTBL{.StateID = "OH", .TableName = "Head"});
             // The table list takes its state from REPORTFILTER instead of from the state buffer.
             c.session().REPORTFILTER = "OH";
         }, "?Browse:1", 1, 1, 0, {"Head", "Married", "single"}, "?Close"},
        {"BrowsePRWCState", BrowsePRWCState, 0, wcRates, "?Browse:1", 5, 4, 1, {"B2", "C3", "A1"}, "?Close"},
        {"BrowsePRLBState", BrowsePRLBState, 0, [](TestCompany& c) {
             c.add(PRSTLIAB{.STATEID = "OH", .LBID = "A1", .EMPLOYERRATE = 100});
             c.add(PRSTLIAB{.STATEID = "OH", .LBID = "B2", .EMPLOYERRATE = 9.5});
             c.add(PRSTLIAB{.STATEID = "OH", .LBID = "C3", .EMPLOYERRATE = 20});
         }, "?Browse:1", 5, 4, 1, {"B2", "C3", "A1"}, "?Close"},
        {"IncreaseStateWC", IncreaseStateWC, 0, wcRates, "?List", 5, 4, 0, {"C3", "A1", "B2"}, "?Cancel"},
        {"IncreaseStateLB", IncreaseStateLB, 0, [](TestCompany& c) {
             c.add(PRSTLIAB{.STATEID = "OH", .LBID = "A1", .EMPLOYERRATE = 100});
             c.add(PRSTLIAB{.STATEID = "OH", .LBID = "B2", .EMPLOYERRATE = 9.5});
             c.add(PRSTLIAB{.STATEID = "OH", .LBID = "C3", .EMPLOYERRATE = 20});
             c.session().buffer<PRSTATE>().StateID = "OH";
         }, "?List", 5, 2, 0, {"B2", "C3", "A1"}, "?Cancel"},
        {"UpdatePRFedBrowseDownload", [](Session& s) { UpdatePRFedBrowseDownload(s, s.slot<FederalComparison>()); }, 0,
         [](TestCompany& c) {
             // The cells show formatted text with the number kept beside it. Sorting by the second
             // column has to use the number: 9.5, 20, 100 gives Allowance, Credit, Wage base,
             // while "$100.00" would come first as text.
             auto& q = c.session().slot<FederalComparison>().queue;
             q = {{"Wage base", "$100.00", "$100.00", Decimal(100), Decimal(100)},
                  {"Allowance", "$9.50", "$10.00", Decimal::parse("9.5").value(), Decimal(10)},
                  {"Credit", "$20.00", "$1,000.00", Decimal(20), Decimal(1000)}};
         }, "?List", 3, 2, 0, {"Allowance", "Credit", "Wage base"}, "?Cancel"},
    };
    // Every list gets a company, session and script of its own, so neither rows nor a remembered
    // sort order carry over from one case to the next.
    for (auto& k : cases) {
        SCOPED_TRACE(k.window);
        TestCompany company;
        Session& s = company.session();
        ScriptUi ui;
        s.setUi(ui);
        s.USERID = "JQ";
        company.add(USERFILE{.USERID = "JQ"});
        installWindowServices(s);
        // Runs before the procedure is called, because some seeds also fill session buffers or
        // slots that the window reads when it opens.
        k.seed(company);
        Texts descending(k.ascending.rbegin(), k.ascending.rend());
        // Kept as a reference so that the loop below can go on adding steps to the same visit.
        auto& visit = ui.on(k.window);
        // Clicks past either end never reach the window: the Ui's event is refused.
        for (int column = 0; column <= k.columns + 1; ++column)
            if (column < 1 || column > k.columns)
                visit.send({.kind = EventKind::HeaderPressed, .control = k.list, .column = column});
            else
                visit.header(column);
        // Back to the list's own order by a shift-click on another column; a list of one column has only
        // the sorted one, which then counts as sorted, so that the next click reverses it.
        const int other = k.sortBy % k.columns + 1;
        // other is the next header, wrapping round after the last: column 4 of 5 gives 5, column 2
        // of 2 gives 1. Only a list of one column gives the same header back, and then the first
        // plain click already shows the reversed order.
        const Texts& first = other == k.sortBy ? descending : k.ascending;
        const Texts& second = other == k.sortBy ? k.ascending : descending;
        visit.header(other, Modifiers{.shift = true})
            .header(k.sortBy)
            .check([&](Window& w) {
                // The checks run inside the procedure call further down, still within this round
                // of the loop, so the references they capture are alive.
                EXPECT_EQ(shownColumn(w, k.list, k.shown), first);
                // The sorted column is marked in its header text, which then ends in a bracket.
                EXPECT_EQ(w.control(k.list).columns[std::size_t(k.sortBy - 1)].header.back(), ']');
            })
            .header(k.sortBy)
            .check([&](Window& w) { EXPECT_EQ(shownColumn(w, k.list, k.shown), second); })
            .press(k.close);
        s.GLOBALREQUEST = k.request;
        // All the steps queued above are played here; a header that throws would end the test at
        // this point, under the window's name in the trace.
        k.procedure(s);
        ui.done();
    }
}

// A list inside a form sorts too: the state form's compensation rates by the employer's rate as a number,
// still only the state's own rows, and back in code order after a shift-click.
TEST(TaxTableSorting, AListInsideAFormSortsByValueWithinItsParent)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    s.USERID = "JQ";
    c.add(USERFILE{.USERID = "JQ"});
    installWindowServices(s);
    c.add(PRSTATE{.StateID = "OH", .StateName = "Ohio"});
    c.add(PRSTWC{.STATEID = "OH", .WCID = "A1", .EMPLOYERRATE = 100, .EMPLOYEERATE = 1});
    c.add(PRSTWC{.STATEID = "OH", .WCID = "B2", .EMPLOYERRATE = 9.5, .EMPLOYEERATE = 2});
    c.add(PRSTWC{.STATEID = "OH", .WCID = "C3", .EMPLOYERRATE = 20, .EMPLOYEERATE = 3});
    // A rate of another state, chosen to fall between 20 and 100: if sorting dropped the limit to
    // the form's state, Z9 would appear in the middle of the list.
    c.add(PRSTWC{.STATEID = "PA", .WCID = "Z9", .EMPLOYERRATE = 50, .EMPLOYEERATE = 4});
    s.buffer<PRSTATE>().StateID = "OH";
    // The form changes the record in the session's buffer, so the state has to be loaded in full
    // before it opens.
    ASSERT_EQ(get(s, PRS::KEYSTATEID), err::None);
    // Builds the event by hand because it has to name the list: header() takes a column only, and
    // this form's list sits on one of its sheets.
    const auto click = [](int column, Modifiers m = {}) {
        return UiEvent{.kind = EventKind::HeaderPressed, .control = "?WCRates", .modifiers = m, .column = column};
    };
    // Traced by employer rate: the first click gives 9.5, 20, 100 (B2, C3, A1), the second
    // reverses it, and the shift-click on another column brings back the order by code.
    ui.on("UpdatePRState")
        .choose("?Sheet", "Workers Compensation")
        .check([](Window& w) { EXPECT_EQ(shownColumn(w, "?WCRates", 0), (Texts{"A1", "B2", "C3"})); })
        .send(click(2))
        .check([](Window& w) { EXPECT_EQ(shownColumn(w, "?WCRates", 0), (Texts{"B2", "C3", "A1"})); })
        .send(click(2))
        .check([](Window& w) { EXPECT_EQ(shownColumn(w, "?WCRates", 0), (Texts{"A1", "C3", "B2"})); })
        .send(click(3, Modifiers{.shift = true}))
        .check([](Window& w) { EXPECT_EQ(shownColumn(w, "?WCRates", 0), (Texts{"A1", "B2", "C3"})); })
        .press("Cancel");
    s.GLOBALREQUEST = ChangeRecord;
    UpdatePRState(s);
    ui.done();
    // A click that was refused would have left the list as it was; no refusals means that each one
    // reached the window.
    EXPECT_TRUE(ui.refusals.empty());
}

// The federal tables listed by name, reversed by a header click, still open the table highlighted.
TEST(TaxTableSorting, TheFederalTablesListOpensTheHighlightedTable)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    installWindowServices(s);
    c.add(SYSTEMS{});
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"});
    // Two clicks on the same header leave the names reversed, with Married in the second row.
    // Opening by the position it has in name order would bring up Single instead.
    ui.on("UpdatePRFed")
        .header(1)
        .header(1)
        .check([](Window& w) { EXPECT_EQ(shownColumn(w, "?List", 0), (Texts{"Single", "Married"})); })
        .pick("Married")
        .press("&Change")
        .press("Cancel");
    // The form's own buffer is checked while it is open, since that is the record a change would
    // be written to.
    ui.on("UpdatePRFedTax")
        .check([&](Window&) { EXPECT_EQ(clip(s.buffer<PRTAXTBL>().TableName.view()), "Married"); })
        .press("Cancel");
    s.GLOBALREQUEST = 0;
    UpdatePRFed(s);
    ui.done();
}

} // namespace
} // namespace tespr
