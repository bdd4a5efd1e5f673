// The page test's reach is the clerk's menu: every menu entry that prints is printed by a case of this
// program, on the made company that has data for it, and an entry added later that prints fails here by
// its caption until a case prints it. Here too the entries no other case prints: the state listing, the
// blank timecard, the union transaction listing, the unemployment report and the designed reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/serve/Server.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Designer.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/pages/PageRules.h"
#include "tests/reports/unions/UnionListingFixture.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace menupagestest {

using testing::pages::lastJobFaults;
using testing::pages::printedFaults;

// The menu's group of set-up windows: they edit the company's tables and print nothing.
constexpr std::string_view kSetUpGroup = "Setup";

// Entries of the other groups that print nothing, with why.
const std::map<std::string, std::string>& printNothing()
{
    static const std::map<std::string, std::string> entries = {
        {"BROWSEPREMP@F", "the employees' records"},
        {"BROWSEPRBATCH@F", "the batches of time entered; they are posted, not printed"},
        {"BROWSEEMAILVOUCHERS@F", "mails the pay vouchers' PDFs; the vouchers print with Print Paychecks"},
        {"UPDATEEMAILSTANDARDMESSAGE@F", "the e-mail message's text"},
        {"BROWSEPRUNTRAN@F", "the union transactions entered; their listing is the Union Transaction Listing"},
        {"TRANSMITHEALTHCOVERAGE@F", "writes the electronic filing of the forms Health Coverage Reporting prints"},
    };
    return entries;
}

// Entries that print, but nothing of this library's pages: the one short list of what is not printed here.
const std::map<std::string, std::string>& notPrintedHere()
{
    static const std::map<std::string, std::string> entries = {
        {"BROWSEAATRIX@F", "hands the figures to the outside forms program, which prints the forms itself"},
    };
    return entries;
}

// Every other entry: the cases (test suites of this program) that print its reports and forms.
const std::map<std::string, std::vector<std::string>>& printedBy()
{
    static const std::map<std::string, std::vector<std::string>> entries = {
        {"PAYCHECKOPTIONS@F", {"CheckPages"}},
        {"STATELISTING", {"StateListingPages"}},
        {"BROWSEPRINTPAYSTUBS@F", {"StubPages"}},
        {"BROWSEPRCHECKREGISTERLIMITS@F", {"RegisterPages"}},
        {"BROWSEEARNINGSDETAILLIMITS@F", {"EarningsPages", "DistributionPages"}},
        {"BROWSEDEDUCTIONREPORTLIMITS@F", {"DeductionPages"}},
        {"BROWSEEMPLOYEELISTLIMITS@F", {"ListPages", "LabelPages"}},
        {"PRINTEMPLOYEELISTQL@F", {"DesignedPages"}},
        {"PRINTTIMECARD@F", {"TimecardPages"}},
        {"BROWSEQUARTERENDLIMITS@F", {"QuarterPages", "StatePages"}},
        {"BROWSECERTIFIEDLIMITS@F", {"CertifiedPages"}},
        {"BROWSEOSHALIMITS@F", {"OshaPages"}},
        {"BROWSEEEOLIMITS@F", {"EeoPages"}},
        {"BROWSEWCAUDITLIMITS@F", {"WcAuditPages"}},
        {"BROWSELBAUDITLIMITS@F", {"LiabilityPages"}},
        {"BROWSEW2LIMITS@F", {"W3Pages", "W2Pages"}},
        {"BROWSEUNEMPLIMITS@F", {"UnemploymentPages"}},
        {"UPDATE941LIMITS_2020@F", {"FederalForms"}},
        {"UPDATE940LIMITS@F", {"FederalForms"}},
        {"TEMP940MENU@F", {"FederalForms"}},
        {"UPDATE941LIMITS@F", {"FederalForms"}},
        {"UPDATE944LIMITS@F", {"FederalForms"}},
        {"BROWSERRLIMITS@F", {"RailroadForms"}},
        {"UPDATECT1LIMITS@F", {"RailroadForms"}},
        {"PRINTFEDEARNINGSQL@F", {"DesignedPages"}},
        {"PRINTSTATEEARNINGSQL@F", {"DesignedPages"}},
        {"PRINTLOCALEARNINGSQL@F", {"DesignedPages"}},
        {"PRINTEARNINGSDETAILQL@F", {"DesignedPages"}},
        {"UPDATEHEALTHCOVERAGEREPORTING@F", {"CoveragePages"}},
        {"BROWSEPRUNIONREPORTLIMITS@F", {"UnionPages"}},
        {"BROWSEPRWEEKLYUNIONREPORTLIMITS@F", {"UnionPages"}},
        {"BROWSEPRUNTRANSLISTLIMITS@F", {"UnionTransactionListingPages"}},
        {"BROWSEFRINGEBENEFITLISTINGLIMITS@F", {"UnionPages"}},
        {"BROWSEVACATIONREPORTLIMITS@F", {"TimeOffPages"}},
        {"BROWSECOMMISSIONREPORTLIMITS@F", {"CommissionPages"}},
    };
    return entries;
}

TEST(MenuPages, EveryMenuEntryThatPrintsIsPrintedByACaseHere)
{
    std::set<std::string> suites;
    const auto& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i)
        suites.insert(tests.GetTestSuite(i)->name());

    std::set<std::string> entries;
    for (const serve::MenuItem& item : serve::menu()) {
        entries.insert(item.exportName);
        const auto by = printedBy().find(item.exportName);
        if (item.group == kSetUpGroup || printNothing().contains(item.exportName) ||
            notPrintedHere().contains(item.exportName)) {
            EXPECT_EQ(by, printedBy().end()) << item.caption << " (" << item.exportName << ") is said to print nothing";
            continue;
        }
        if (by == printedBy().end()) {
            ADD_FAILURE() << "the menu's \"" << item.caption << "\" (" << item.exportName
                          << ") prints, and no case of the page test prints it";
            continue;
        }
        for (const std::string& suite : by->second)
            EXPECT_TRUE(suites.contains(suite)) << item.caption << ": no case " << suite << " in the page test";
    }
    // The tables follow the menu: an entry it no longer has is named, not kept.
    for (const auto* table : {&printNothing(), &notPrintedHere()})
        for (const auto& [name, why] : *table)
            EXPECT_TRUE(entries.contains(name)) << name << " (" << why << ") is no longer in the menu";
    for (const auto& [name, cases] : printedBy())
        EXPECT_TRUE(entries.contains(name)) << name << " is no longer in the menu";
}

// The menu's own procedure of an entry, or its export called as the host calls it.
void runEntry(Session& s, const std::string& exportName)
{
    const serve::MenuItem* item = serve::menuItem(exportName);
    ASSERT_NE(item, nullptr) << exportName;
    if (item->run)
        item->run(s);
    else
        callProcedure(s, exportName);
}

// ---- The state listing and the blank timecard, on the posted company ----

struct StateListingPages : ::testing::Test, testing::posted::PostedClerk {};

TEST_F(StateListingPages, TheStateListingKeepsItsTextsInsideThePrintableAreaAndApart)
{
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    ui.answerPreview(true);
    runEntry(s, "STATELISTING");
    ui.done();
    const auto faults = printedFaults(*printer);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

struct TimecardPages : ::testing::Test, testing::posted::PostedClerk {};

TEST_F(TimecardPages, TheBlankTimecardKeepsItsTextsInsideThePrintableAreaAndApart)
{
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);   // No: to the printer
    runEntry(s, "PRINTTIMECARD@F");
    ui.done();
    const auto faults = printedFaults(*printer);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// ---- The union transaction listing of the union company ----

struct UnionTransactionListingPages : ::testing::Test, unionlistingtests::ListingCompany {};

TEST_F(UnionTransactionListingPages, TheListingKeepsItsTextsInsideThePrintableAreaAndApart)
{
    printed(definition(UnionFamily::TransactionList), PrintPRUnTran);
    const auto faults = lastJobFaults(*printer);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// ---- The unemployment report of the year company's second quarter ----

struct UnemploymentPages : ::testing::Test, testing::posted::PostedClerk {
    UnemploymentPages() : PostedClerk(testing::year::copyOfYearCompany())
    {
        userRights(s).EXECPR = 1;
        company.clock().set(Date::fromYmd(2026, 1, 15));
        definitionPrinting(s).PRINTPREVIEW = 0;
    }
};

TEST_F(UnemploymentPages, TheUnemploymentReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    PRLIMITS d{};
    d.Report = "Unemployment";
    d.ReportTitle = "State Wages";
    d.USERID = testing::year::clerkUser;
    d.JobFrom = "All States";
    d.ORIENTATION = "P";
    d.PRINTINACTIVE = 1;
    d.W2YEAR = 2025;
    d.QUARTER = 2;
    d.DATEFROM = Date::fromYmd(2025, 4, 1);
    d.DATETO = Date::fromYmd(2025, 6, 30);
    // Numbered here, as the unemployment tests number theirs: the W-2 run's tests of this process add rows.
    d.LimitID = 900;
    s.REPORTFILTER = std::to_string(company.add(d).LimitID);
    callProcedure(s, "PRINTUNEMP@F");
    ui.done();
    const auto faults = printedFaults(*printer);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// ---- The designed reports of the reporting company, each through its menu entry, on a form of the
// company's folder across the page area ----

struct DesignedPages : ::testing::Test, testing::posted::PostedClerk {
    DesignedPages() : PostedClerk(testing::reporting::copyOfReportingCompany())
    {
        s.DATAPATH = company.folder().string();
        userRights(s).EXECPR = 1;
        company.clock().set(Date::fromYmd(testing::reporting::thirdRunYear, testing::reporting::thirdRunMonth,
                                          testing::reporting::thirdRunDay));
    }
    // The form `file` of type `type`: the company's name over a line a record of `fields`, 1,500 wide each.
    void form(const std::string& file, const std::string& type, const std::string& name,
              const std::vector<std::string>& fields)
    {
        std::ofstream out(company.folder() / file, std::ios::trunc);
        out << "TESPR-FORM 1\n"
            << "form type=\"" << type << "\" name=\"" << name << "\" width=8500 height=11000 landscape=0\n"
            << "area x=500 y=500 width=7500 height=10000\n"
            << "filter value=\"\"\norder value=\"\"\n"
            << "band kind=header height=400 newpage=0\n"
            << "  field x=0 y=0 width=5000 height=200 font=\"Arial\" size=10 value=\"CompanyName\"\n"
            << "band kind=detail height=200 newpage=0\n";
        int x = 0;
        for (const std::string& f : fields) {
            out << "  field x=" << x << " y=0 width=1400 height=167 font=\"Arial\" size=8 value=\"" << f << "\"\n";
            x += 1500;
        }
    }
};

TEST_F(DesignedPages, EveryDesignedReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    struct Case {
        const char* exportName;
        const char* file;
        const char* type;
        const char* name;
        std::vector<std::string> fields;
    } cases[] = {
        {"PRINTFEDEARNINGSQL@F", "Federal Earnings.frm", "PrintFedEarningsQL", "Federal Earnings",
         {"PRE:EmployeeID", "PRE:FullName", "PRP:YTDFedGross", "PRP:YTDFedTax", "PRP:YTDSocialSecurity"}},
        {"PRINTSTATEEARNINGSQL@F", "State Earnings.frm", "PrintStateEarningsQL", "State Earnings",
         {"PRPS:StateID", "PRS:StateName", "PRE:FullName", "PRPS:YTDStateGross", "PRPS:YTDStateTax"}},
        {"PRINTLOCALEARNINGSQL@F", "Local Earnings.frm", "PrintLocalEarningsQL", "Local Earnings",
         {"PRPL:LocalityID", "PRLO:LocalName", "PRE:FullName", "PRPL:YTDLocalGross", "PRPL:YTDLocalTax"}},
        {"PRINTEARNINGSDETAILQL@F", "Earnings Detail.frm", "PrintEarningsDetailQL", "Earnings Detail",
         {"PRTR:CheckNo", "PRTR:TransID", "PRE:LastName", "PRDET:Amount", "PRTR:GrossPay"}},
        {"PRINTEMPLOYEELISTQL@F", "Employee List.frm", "PrintEmployeeListQL", "Employee List",
         {"PRE:EmployeeID", "PRE:FullName", "PRE:City", "PRE:State", "PRE:Zip"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exportName);
        form(k.file, k.type, k.name, k.fields);
        printer->jobs.clear();
        ui.answerPreview(true);
        runEntry(s, k.exportName);
        ui.done();
        const auto faults = printedFaults(*printer);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

} // namespace menupagestest
} // namespace tespr
