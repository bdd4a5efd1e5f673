/*
 * Runs the payroll options step twice and checks that the first run adds the company, its accounts
 * and its options record, and that the second keeps them.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {
namespace {

TEST(DemoPayrollOptions, SetsTheOptionsThroughTheSetupWindowOnceAndKeepsThemOnASecondRun)
{
    TestCompany c;
    c.session().USERID = "DEM";
    // The user record is added directly, with two of its change permissions set, instead of
    // running the clerk step.
    c.add(USERFILE{.USERID = "DEM", .ChangeFringes = 1, .ChangeUnions = 1});
    std::ostringstream out, err;
    ASSERT_EQ(demoPayrollOptions(c.session(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "company Tessaro Demo Builders: added\npayroll options: checking 1010, wages payable 2300, "
                         "new employees in OR, time off Vacation / Sick Leave / Personal Time\n");
    EXPECT_EQ(c.count<GLMASTER>(), 4);
    EXPECT_EQ(c.count<SYSTEMS>(), 1);
    Alias<SYSTEMS> r(c.session());
    setStored(On<SYSTEMS>(r));
    // There is one options record, as counted above, so the first one read is the one to check.
    ASSERT_EQ(next(r), err::None);
    EXPECT_EQ(r.WagesPayable, "2300");
    EXPECT_EQ(r.FieldAccrualsFICA, "Distribute");
    EXPECT_EQ(r.SSONCHECK, 2);
    EXPECT_EQ(r.SickTitle, "Sick Leave");

    std::ostringstream again;
    ASSERT_EQ(demoPayrollOptions(c.session(), again, err), 0) << err.str();
    // The second run prints no line for the company.
    EXPECT_EQ(again.str(), "payroll options: kept\n");
    EXPECT_EQ(c.count<SYSTEMS>(), 1);
}

} // namespace
} // namespace tespr
