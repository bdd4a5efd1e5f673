// The commission definitions as a clerk uses them: both kinds in one list, the kind chosen on Add, the
// report a definition prints, a profit-sharing definition deleted with exactly its own managers, and a
// manager's rates stored as four-character groups, refused outside 0 to 9.99.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "reports/commission/Commission.h"
#include "suite/tesdata/JCLIMITS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERDEF.h"
#include "tests/support/PostedClerk.h"

namespace tespr {
namespace {

using testing::posted::PostedClerk;

// The parse result is dereferenced unchecked, so pass only text that is a valid decimal.
Decimal dec(const char* text) { return *Decimal::parse(text); }

TEST(ShareRates, GroupsAreFourCharactersWithTwoDecimalsAndOnlyZeroTo999Fit)
{
    // Nine rates of four characters make 36, and rate i starts at character 4 * i. That is why
    // r[4] is looked for at 16 and r[8] at 32.
    ShareRates r{};
    for (auto& v : r)
        v = Decimal(0);
    EXPECT_EQ(*writeShareRates(r), "0.000.000.000.000.000.000.000.000.00");
    r[0] = dec("2.5");
    r[4] = dec("0.75");
    r[8] = dec("9.99");
    const std::string text = *writeShareRates(r);
    EXPECT_EQ(text.substr(0, 4), "2.50");
    EXPECT_EQ(text.substr(16, 4), "0.75");
    EXPECT_EQ(text.substr(32, 4), "9.99");
    // 36 characters of rates and 464 blanks make 500, the length of the blank text read below, so
    // the reader has to cope with trailing padding.
    const ShareRates back = readShareRates(text + std::string(464, ' '));
    EXPECT_EQ(back[0], dec("2.50"));
    EXPECT_EQ(back[4], dec("0.75"));
    EXPECT_EQ(back[8], dec("9.99"));
    for (const Decimal& blank : readShareRates(std::string(500, ' ')))
        EXPECT_EQ(blank, Decimal(0));
    // Each of these needs five characters, which would push the later groups out of place. The bad
    // rate sits at index 3 among valid ones, and bad starts at -1, so a 3 can only come from the
    // refusal itself.
    for (const char* outside : {"10.00", "-0.01", "99.99"}) {
        r[3] = dec(outside);
        int bad = -1;
        EXPECT_FALSE(writeShareRates(r, &bad)) << outside;
        EXPECT_EQ(bad, 3) << outside;
    }
}

// Each test queues its window scripts and expected messages on ui first, then runs the procedure,
// then calls ui.done(). googletest builds a new fixture for each test, so printed starts empty.
struct CommissionDefinitions : ::testing::Test, PostedClerk {
    std::vector<std::string> printed;   // the report run and the REPORTFILTER it got
    CommissionDefinitions()
    {
        // The lambda copies the report pointer, which stays valid after the loop because it points
        // to a string literal.
        for (const char* report : {"PRINTCOMMISSIONREPORT@F", "PRINTEMPLOYEEPROFITREPORT@F",
                                   "PRINTCOMMISSIONPROFITSHAREREPORT@F"})
            spyProcedure(s, report, [this, report](Session& x) {
                                  // REPORTFILTER is copied at the moment of the call, so an entry
                                  // reads as the procedure name, a blank and the definition's id.
                                  // A later change of the filter can't alter it.
                                  printed.push_back(std::string(report) + " " + x.REPORTFILTER);
                // The real report runs: the posted company has no receivables or jobs to report on.
                ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 4 records!");
                              });
    }
    // Stores a definition and returns the LimitID the record holds after the add. Fields not set
    // here stay cleared, the include options among them, and one test below depends on that. A
    // profit-sharing definition also gets type "C" by default, so its report has to be chosen by
    // Report and not by REPORTTYPE.
    ULong definition(std::string_view kind, const std::string& title, const char* type = "C")
    {
        Alias<PRLIMITS> d(s);
        clear(d);
        d.Report = kind;
        d.ReportTitle = title;
        d.USERID = testing::posted::clerkUser;
        d.REPORTTYPE = type;
        EXPECT_EQ(add(d), err::None);
        return d.LimitID;
    }
    // A manager row as the profit-sharing form stores it (that form is not part of this library yet).
    void manager(ULong definitionId, ULong employee)
    {
        // BillingType holds the LimitID of the owning definition. It is the link that the list,
        // the delete and managerLinks() are checked by.
        Alias<JCLIMITS> j(s);
        clear(j);
        j.Report = kProfitShareDetail;
        j.BillingType = static_cast<Long>(definitionId);
        j.MANAGERID = employee;
        EXPECT_EQ(add(j), err::None);
    }
    // Returns the owner id of each JCLIMITS row, whatever its Report, so a stray row of another
    // kind would show up too. Sorting makes the comparison independent of the stored order.
    std::vector<Long> managerLinks()
    {
        std::vector<Long> out;
        Alias<JCLIMITS> j(s);
        setStored(On<JCLIMITS>(j));
        while (next(j) == err::None)
            out.push_back(j.BillingType);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Finds the definition a form has just added, since the form hands back no id. This relies on
    // new ids being higher than the existing ones; with no rows it returns 0.
    ULong highest()
    {
        ULong id = 0;
        Alias<PRLIMITS> a(s);
        setStored(On<PRLIMITS>(a));
        while (next(a) == err::None)
            id = std::max(id, a.LimitID);
        return id;
    }
    // The browse runs its whole script inside this call, so everything it will meet must be queued
    // beforehand.
    void browse()
    {
        BrowseCommissionReportLimits(s);
        ui.done();
    }
};

TEST_F(CommissionDefinitions, BothKindsAreListedAndEachPrintsItsReport)
{
    const ULong standard = definition(kCommissionReport, "Sales A", "C");
    const ULong profit = definition(kCommissionReport, "Profit B", "P");
    const ULong blank = definition(kCommissionReport, "Blank C", "");
    const ULong share = definition(kProfitShareReport, "Managers D");
    // A definition with another Report text, which must stay out of the list: four titles are
    // expected from the five rows added here.
    definition("Commission Summary", "Other kind");
    std::vector<std::string> titles;
    ui.on("BrowseCommissionReportLimits")
        .check([&](Window& w) {
            for (const auto& r : w.control("?Browse:1").rows)
                titles.push_back(clip(r.front().text));
        })
        .pick("Sales A").press("?Print")
        .pick("Profit B").press("?Print")
        .pick("Blank C").press("?Print")
        .pick("Managers D").press("?Print")
        .press("?Close");
    browse();
    // The titles come back in alphabetical order, although the rows were added as Sales, Profit,
    // Blank, Managers.
    EXPECT_EQ(titles, (std::vector<std::string>{"Blank C", "Managers D", "Profit B", "Sales A"}));
    // The type picks the report within the standard kind: "C" and blank both run the commission
    // report, "P" the employee profit report.
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "PRINTCOMMISSIONREPORT@F " + std::to_string(standard),
                           "PRINTEMPLOYEEPROFITREPORT@F " + std::to_string(profit),
                           "PRINTCOMMISSIONREPORT@F " + std::to_string(blank),
                           "PRINTCOMMISSIONPROFITSHAREREPORT@F " + std::to_string(share)}));
}

// "Save and Print" runs the report of the values the form holds: the type just chosen on the standard form,
// the profit-sharing report from its own form; each form stays open on its definition.
TEST_F(CommissionDefinitions, SaveAndPrintRunsTheReportOfTheFormsKindAndType)
{
    // Stored as "C", so the first print must be the commission report. The second follows the
    // choice of "P" and must carry the same id.
    const ULong standard = definition(kCommissionReport, "Sales A", "C");
    const ULong share = definition(kProfitShareReport, "Managers B");
    ui.on("UpdateCommissionReportLimits")
        .press("?SaveAndPrint")
        .choose("?PRLIM:REPORTTYPE", "P")
        .press("?SaveAndPrint")
        .press("?OK");
    // The form changes the record that is current in the session's buffer, so the definition is
    // fetched by its id and the request set before the call.
    s.buffer<PRLIMITS>().LimitID = standard;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateCommissionReportLimits(s);
    ui.on("UpdateCommissionProfitShareReport").press("?SaveAndPrint").press("?OK");
    s.buffer<PRLIMITS>().LimitID = share;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateCommissionProfitShareReport(s);
    ui.done();
    EXPECT_EQ(printed, (std::vector<std::string>{"PRINTCOMMISSIONREPORT@F " + std::to_string(standard),
                                                 "PRINTEMPLOYEEPROFITREPORT@F " + std::to_string(standard),
                                                 "PRINTCOMMISSIONPROFITSHAREREPORT@F " + std::to_string(share)}));
    // Read again through an alias of its own, so the "P" comes from the stored row and not from
    // what the form left in the session's buffer.
    Alias<PRLIMITS> d(s);
    d.LimitID = standard;
    ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "P");
}

TEST_F(CommissionDefinitions, AddAsksTheKindAndAStandardDefinitionHasItsDefaults)
{
    const auto before = company.count<PRLIMITS>();
    ui.on("BrowseCommissionReportLimits").press("?Insert").press("?Insert").press("?Close");
    // The two answers are used up in the order of the two Insert presses: 3 adds nothing and 1
    // opens the standard form. The count therefore rises by one, not two.
    ui.expectMessage("Select Report Type", "Add a standard commission report or a customized|Profit Sharing report?", 3);
    ui.expectMessage("Select Report Type", "Add a standard commission report or a customized|Profit Sharing report?", 1);
    ui.on("UpdateCommissionReportLimits")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Commission Report  (New)"); })
        .type("?PRLIM:ReportTitle", "Monthly sales")
        .press("?OK");
    browse();
    ASSERT_EQ(company.count<PRLIMITS>(), before + 1);
    Alias<PRLIMITS> a(s);
    a.LimitID = highest();
    ASSERT_EQ(get(a, PRLIM::KEYLIMITID), err::None);
    EXPECT_EQ(clip(a.Report.view()), kCommissionReport);
    EXPECT_EQ(clip(a.REPORTTYPE.view()), "C");
    EXPECT_EQ(clip(a.PRINTORDER.view()), "A");
    EXPECT_EQ(clip(a.ORIENTATION.view()), "P");
    EXPECT_EQ(a.BarColor, 14155735);
    for (Byte on : {a.PRINTINACTIVE, a.OTHERINCOME, a.INCLUDEOTHER, a.INCLUDETAXDEFERRED, a.INCLUDEUNIONFRINGES})
        EXPECT_EQ(on, 1);
}

TEST_F(CommissionDefinitions, AStoredDefinitionWithNoIncludeOptionOpensWithAllThree)
{
    // definition() leaves the three include options cleared, which is the stored state this test
    // needs.
    const ULong none = definition(kCommissionReport, "None on");
    s.buffer<PRLIMITS>().LimitID = none;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    ui.on("UpdateCommissionReportLimits").check([](Window& w) {
        for (const char* on : {"?PRLIM:INCLUDEOTHER", "?PRLIM:INCLUDETAXDEFERRED", "?PRLIM:INCLUDEUNIONFRINGES"})
            EXPECT_EQ(w.control(on).value.get(), "1") << on;
    }).press("?Cancel");
    s.GLOBALREQUEST = ChangeRecord;
    UpdateCommissionReportLimits(s);
    ui.done();
}

TEST_F(CommissionDefinitions, DeletingAProfitSharingDefinitionTakesOnlyItsOwnManagers)
{
    const ULong kept = definition(kProfitShareReport, "Kept");
    const ULong gone = definition(kProfitShareReport, "Gone");
    // Employee 7 is a manager in both definitions, so a delete that matched on the employee
    // instead of the definition would also take the row of "Kept".
    manager(kept, 7);
    manager(gone, 7);
    manager(gone, 8);
    const auto before = company.count<PRLIMITS>();
    ui.on("BrowseCommissionReportLimits").pick("Gone").press("?Delete").pick("Gone").press("?Delete").press("?Close");
    // The first Delete is answered 2 and leaves the definition in place, so it can be picked
    // again; the second is answered 1 and removes it.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    browse();
    EXPECT_EQ(company.count<PRLIMITS>(), before - 1);
    EXPECT_EQ(managerLinks(), (std::vector<Long>{static_cast<Long>(kept)}));
}

TEST_F(CommissionDefinitions, ADuplicatedProfitSharingDefinitionStartsWithoutManagers)
{
    const ULong share = definition(kProfitShareReport, "Managers");
    manager(share, 7);
    const auto before = company.count<PRLIMITS>();
    ui.on("BrowseCommissionReportLimits").pick("Managers").press("?Duplicate").press("?Close");
    browse();
    EXPECT_EQ(company.count<PRLIMITS>(), before + 1);
    // Had the copy taken its manager along, a second link with the new definition's id would stand
    // beside this one.
    EXPECT_EQ(managerLinks(), (std::vector<Long>{static_cast<Long>(share)}));
}

TEST_F(CommissionDefinitions, TheProfitSharingFormListsItsManagersAndStoresTheUserFieldChoices)
{
    const ULong share = definition(kProfitShareReport, "Managers");
    const ULong other = definition(kProfitShareReport, "Other");
    manager(share, 7);
    manager(other, 8);
    {
        // Names user fields 2 and 9, which the form then offers as the number, two blanks and the
        // name, as in "2  Final bill".
        Alias<USERDEF> u(s);
        clear(u);
        u.File = "JCHeader";
        u.U2 = "Final bill";
        u.U9 = "Paid on";
        ASSERT_EQ(add(u), err::None);
    }
    // Taken before the insert, so it counts one manager: the row of "Other" must not be listed.
    // After the insert the definition has two.
    std::size_t listed = 0;
    ui.on("UpdateCommissionProfitShareReport")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Profit Sharing Report  (Managers)");
            listed = w.control("?ManagerList").rows.size();
        })
        .choose("?FinalBillDate", "2  Final bill")
        .choose("?DatePaid", "9  Paid on")
        .press("?InsertManager")
        .press("?OK");
    // Script for the form that ?InsertManager opens from within the profit-sharing form, so it has
    // to be queued before that form runs.
    ui.on("UpdateCommissionProfitShareDetail").type("?R2", "1.25").press("?OK");
    s.buffer<PRLIMITS>().LimitID = share;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateCommissionProfitShareReport(s);
    ui.done();
    EXPECT_EQ(listed, 1u);
    Alias<PRLIMITS> d(s);
    d.LimitID = share;
    ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
    // Only the number in front of the chosen name is stored: 2 for the final bill date and 9 for
    // the date paid. LABOR was given no choice and stays 0.
    EXPECT_EQ(d.MATERIAL, 2);
    EXPECT_EQ(d.BURDEN, 9);
    EXPECT_EQ(d.LABOR, 0);
    const std::vector<JCLIMITS> rows = profitShareManagers(s, share);
    ASSERT_EQ(rows.size(), 2u);
    // The rate typed into ?R2 lands at index 4; in the next test ?ES1 fills index 0 and ?C3 index
    // 8.
    EXPECT_EQ(readShareRates(rows[1].ShareRates.view())[4], dec("1.25"));
}

TEST_F(CommissionDefinitions, AManagerRowKeepsItsRatesAndAZeroManagerNamesNobody)
{
    const ULong share = definition(kProfitShareReport, "Managers");
    // The new row must be linked to the definition that is current in the PRLIMITS buffer, so that
    // one is fetched before the form opens.
    s.buffer<PRLIMITS>().LimitID = share;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    // Names left in both buffers on purpose. With MANAGERID 0 neither may reach the stored row,
    // whose MANAGER is expected to be blank.
    s.buffer<PREMP>().FullName = "Whoever Was Current";
    s.buffer<JCLIMITS>().MANAGER = "Left Over";
    ui.on("UpdateCommissionProfitShareDetail")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding an Employee"); })
        .type("?ES1", "2.5")
        .type("?C3", "10")
        .check([](Window& w) { EXPECT_EQ(w.control("?C3").value.get(), "10"); })
        .press("?OK")
        .type("?C3", "0.75")
        .press("?OK");
    // The field itself accepts 10; the refusal comes on OK. The form then stays open, so 0.75 can
    // be typed and OK pressed again.
    ui.expectMessage("Profit Share Rate", "A profit share of 36%-100% must be from 0 to 9.99 %.");
    s.GLOBALREQUEST = InsertRecord;
    UpdateCommissionProfitShareDetail(s);
    ui.done();
    Alias<JCLIMITS> j(s);
    setStored(On<JCLIMITS>(j));
    ASSERT_EQ(next(j), err::None);
    EXPECT_EQ(j.BillingType, static_cast<Long>(share));
    EXPECT_EQ(clip(j.Report.view()), kProfitShareDetail);
    EXPECT_EQ(j.MANAGERID, 0u);
    EXPECT_EQ(clip(j.MANAGER.view()), "");
    // "2.50", seven times "0.00" and "0.75": 36 characters, with the corrected rate in the last
    // group.
    EXPECT_EQ(clip(j.ShareRates.view()), "2.500.000.000.000.000.000.000.000.75");
    // No second row may follow, so the refused OK stored nothing.
    EXPECT_NE(next(j), err::None);
}

} // namespace
} // namespace tespr
