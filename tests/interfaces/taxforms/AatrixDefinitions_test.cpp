// The tax-forms definitions: adding needs the forms program's list of forms; the form list follows the
// form selection and the state; the type and period follow the chosen form; Print runs the export.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/interfaces/taxforms/TaxFormsClerk.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

struct AatrixDefinitions : ::testing::Test, TaxFormsClerk {
    AatrixDefinitions()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .STATE = "TX", .FedTaxID = "12-3"});
    }
    void writeForms()
    {
        std::ofstream(data / "forms.txt") << "F941\tForm 941\tFE\tQuarterly\t80000\t0\t3\t0\tEmployer's quarterly\r\n"
                                             "F940\tForm 940\tFE\tAnnual\t80000\t0\t2\t0\tFUTA, annual\r\n"
                                             "TXC3\tTexas C-3\tTX\tQuarterly\t80000\t0\t1\t0\tUnemployment\r\n"
                                             "CAD9\tCalifornia DE 9\tCA\tQuarterly\t80000\t0\t4\t0\tCA payroll\r\n";
    }
};

TEST_F(AatrixDefinitions, AddingWithoutTheFormsListIsRefused)
{
    ui.on("BrowseAatrix").press("?Insert").press("?Close");
    ui.expectMessage("Aatrix Configuration Error",
                     "Either Aatrix Software has not been installed on this machine or is not properly configured.");
    BrowseAatrix(s);
    EXPECT_EQ(c.count<PRLIMITS>(), 0);
}

TEST_F(AatrixDefinitions, FormListFollowsSelectionAndTheFormSetsTypeAndPeriod)
{
    writeForms();
    ui.on("BrowseAatrix").press("?Insert").press("?Close");
    ui.on("UpdateAatrix")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Form  (New)");
            // Federal: only the FE forms; the first chosen, its code 3 offering one quarter.
            EXPECT_EQ(w.control("?LIST1").choices, (std::vector<std::string>{"Form 941", "Form 940"}));
            EXPECT_EQ(w.control("?PRLIM:ACCOUNTFROM").choices, (std::vector<std::string>{"One Quarter"}));
            EXPECT_EQ(w.control("?PRLIM:JOBFROM").choices.size(), 4u);
            EXPECT_TRUE(w.control("?PRLIM:STATEID").disabled);
        })
        .type("?PRLIM:ReportTitle", "Texas")
        .choose("?PRLIM:REPORTTYPE", "S")
        .check([](Window& w) {
            // The company's state on a new definition.
            EXPECT_EQ(w.control("?LIST1").choices, (std::vector<std::string>{"Texas C-3"}));
            EXPECT_FALSE(w.control("?PRLIM:STATEID").disabled);
            EXPECT_EQ(w.control("?PRLIM:ACCOUNTFROM").choices.size(), 5u);
            EXPECT_TRUE(w.control("?PRLIM:JOBFROM").disabled);
        })
        .choose("?PRLIM:STATEID", "CA")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST1").choices, (std::vector<std::string>{"California DE 9"}));
            EXPECT_EQ(w.control("?PRLIM:ACCOUNTFROM").choices, (std::vector<std::string>{"One Month"}));
        })
        .choose("?PRLIM:JOBFROM", "March")
        .press("?OK");
    BrowseAatrix(s);
    ASSERT_EQ(c.count<PRLIMITS>(), 1);
    PRLIMITS& d = s.buffer<PRLIMITS>();
    ASSERT_EQ(first(s, PRLIM::KEYLIMITID), err::None);
    EXPECT_EQ(std::string(d.Report.view()).substr(0, 6), "Aatrix");
    EXPECT_EQ(clip(d.NameFrom.view()), "CAD9");
    EXPECT_EQ(clip(d.AccountFrom.view()), "One Month");
    EXPECT_EQ(clip(d.JobFrom.view()), "March");
    EXPECT_EQ(d.FPFROM, 2025);

    // Reopened, the saved month stays.
    ui.on("BrowseAatrix").press("?Change").press("?Close");
    ui.on("UpdateAatrix")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLIM:JOBFROM").display(), "March"); })
        .press("?Cancel");
    BrowseAatrix(s);
}

TEST_F(AatrixDefinitions, PrintRunsTheExportOfTheHighlightedDefinition)
{
    c.add(PRLIMITS{.USERID = "JQ", .Report = "Aatrix", .ReportTitle = "Year", .AccountFrom = "One Year",
                   .FPFROM = 2025, .REPORTTYPE = "F", .NameFrom = "F940"});
    ui.on("BrowseAatrix").press("?Print").press("?Close");
    ui.expectMessage("No Data Found", "There are no checks in the date range you selected.");
    BrowseAatrix(s);
    std::ifstream in(data / "config.ini");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "MODE\tNormal");
}

} // namespace
} // namespace tespr
