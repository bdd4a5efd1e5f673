// The employee list through a designed form: a row per note of each employee, and for a clerk without the
// rights no executive, no pay rate or figure, no bank field and no Social Security number, not even to the
// form's filter. The list reads the employee master's own fields, so the employees are typed here: no
// posted figure is involved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/report/Designer.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/employee_lists/LabelSheets.h"

namespace tespr::testing::labels {
namespace {

struct DesignedListTest : LabelTest {
    DesignedListTest()
    {
        s.DATAPATH = c.folder().string();
        USERFILE clerk{};
        clerk.USERID = "CLK";
        clerk.ViewPayAmounts = 1;
        clerk.ViewWageRates = 1;
        c.add(clerk);
        s.USERID = "CLK";
        PREMP one = employee(1);
        one.RegularRate = 25.5;
        one.DirectDepAccountNumber = "987654321";
        c.add(one);
        PREMP boss = employee(2);
        boss.Executive = 1;
        c.add(boss);
        for (const char* heading : {"Review", "Raise"}) {
            NOTES n{};
            n.EmployeeID = 1;
            n.HEADING = heading;
            c.add(n);
        }
    }
    void form(const std::string& type, const std::string& filter)
    {
        auto field = [](int x, const std::string& name) {
            return "  field x=" + std::to_string(x) + " y=0 width=1400 height=167 font=\"Arial\" size=8 value=\"" + name + "\"\n";
        };
        std::ofstream(c.folder() / "Employee List.frm", std::ios::trunc)
            << "TESPR-FORM 1\n"
            << "form type=\"" << type << "\" name=\"Employees\" width=8500 height=11000 landscape=0\n"
            << "area x=500 y=500 width=7500 height=10000\n"
            << "filter value=\"" << filter << "\"\n"
            << "order value=\"+PRE:EmployeeID\"\n"
            << "band kind=detail height=200 newpage=0\n"
            << field(0, "PRE:FullName") << field(1500, "PRE:RegularRate") << field(3000, "PRE:DirectDepAccountNumber")
            << field(4500, "PRE:SSN") << field(6000, "NOTE:Heading");
    }
    void rights(bool executives, bool wages)
    {
        userRights(s).EXECPR = executives ? 1 : 0;
        Alias<USERFILE> u(s);
        u.USERID = "CLK";
        ASSERT_EQ(get(u, USR::KEYUSERID), 0);
        u.ViewWageRates = wages ? 1 : 0;
        u.ViewPayAmounts = wages ? 1 : 0;
        ASSERT_EQ(putOver(u), 0);
    }
    // The printed pages' texts, one string.
    std::string run()
    {
        ui.answerPreview(true);
        printer->jobs.clear();
        OpenDesignedEmployeeList(s);
        ui.done();
        std::string all;
        for (const auto& job : printer->jobs)
            for (const auto& page : job.pages)
                for (const auto* t : page.texts())
                    all += t->text + "\n";
        return all;
    }
};

TEST_F(DesignedListTest, ARowPerNoteAndTheRightsApplied)
{
    form("PrintEmployeeListQL", "");
    const std::string full = run();
    EXPECT_NE(full.find("Review"), std::string::npos);
    EXPECT_NE(full.find("Raise"), std::string::npos);
    EXPECT_NE(full.find("25.5"), std::string::npos);
    EXPECT_NE(full.find("987654321"), std::string::npos);
    EXPECT_NE(full.find("123456701"), std::string::npos);
    EXPECT_NE(full.find("Name02"), std::string::npos);

    rights(false, false);
    const std::string bare = run();
    EXPECT_NE(bare.find("Name01"), std::string::npos);
    EXPECT_NE(bare.find("Raise"), std::string::npos);
    for (const char* hidden : {"Name02", "25.5", "987654321", "6701"})
        EXPECT_EQ(bare.find(hidden), std::string::npos) << hidden << " in\n" << bare;
}

TEST_F(DesignedListTest, TheFilterSeesOnlyWhatTheClerkMay)
{
    form("PrintEmployeeListQL", "PRE:RegularRate > 20");
    EXPECT_NE(run().find("Name01"), std::string::npos);
    rights(true, false);
    ui.expectMessage("Report", "Employees||No records found!");
    ui.expectMessage("NOTE...", "Nothing to Preview.");
    ui.answerPreview(true);
    printer->jobs.clear();
    OpenDesignedEmployeeList(s);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

TEST_F(DesignedListTest, AFormOfAnotherReportIsRefused)
{
    form("PrintFedEarningsQL", "");
    ui.expectMessage("Different report type", (c.folder() / "").string().substr(0, c.folder().string().size()) +
                                                  "\\Employee List.frm File contain report of type \"PrintFedEarningsQL\". "
                                                  "Required report type: \"PrintEmployeeListQL\"!");
    OpenDesignedEmployeeList(s);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

} // namespace
} // namespace tespr::testing::labels
