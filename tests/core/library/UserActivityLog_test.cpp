/*
 * Checks that logActivity writes a USERLOG record only once the company's payroll globals switch
 * logging on, and that the record carries the user, the date, the area and the activity text.
 */
#include "core/library/Library.h"

#include <gtest/gtest.h>

#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

using namespace tespr;

TEST(UserActivityLog, WritesOnlyWhenTheCompanyLogsActivity)
{
    TestCompany c;
    Session& s = c.session();
    s.USERID = "JQ";
    logActivity(s, "Setup Payroll State & Local Taxes", "Deleted State (CA) California");
    EXPECT_EQ(c.count<USERLOG>(), 0);

    // The same call as above left no record before this setting was changed.
    payrollGlobals(s).LOGUSERACTIVITY = 2;
    logActivity(s, "Setup Payroll State & Local Taxes", "Deleted State (CA) California");
    logActivity(s, "Setup Payroll State & Local Taxes", "Added State (NV) Nevada");
    ASSERT_EQ(c.count<USERLOG>(), 2);
    // A reference to the session's own buffer, which first() fills with the earlier of the two
    // entries.
    auto& USL = s.buffer<USERLOG>();
    ASSERT_EQ(first(s, USL::KEYRECORDID), 0);
    EXPECT_EQ(USL.UserID, "JQ");
    EXPECT_EQ(USL.Date_, c.clock().today());
    EXPECT_EQ(USL.Area, "Setup Payroll State & Local Taxes");
    EXPECT_EQ(USL.Activity, "Deleted State (CA) California");
}
