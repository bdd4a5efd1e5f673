/*
 * Runs the demo's pay code step twice on a new company and checks its messages, the stored fields
 * of chosen records and the final record counts. The clerk has to be set up first, under the same
 * user the session carries. The second run must find each code by then present and report it as
 * kept.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRWC.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(DemoPayCodes, MakesTheCodesThroughTheWindowsOnceAndKeepsThemOnASecondRun)
{
    TestCompany c;
    Session& s = c.session();
    s.USERID = "DEM";
    std::ostringstream out, err;
    ASSERT_EQ(demoClerk(s, out, err), 0) << err.str();
    // Drops the clerk step's own messages, so the comparison below sees just those of the pay
    // codes.
    out.str("");
    ASSERT_EQ(demoPayCodes(s, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "workers' compensation code 5403: added\n"
                         "liability code L100: added\n"
                         "deduction 1: added\n"
                         "deduction 2: added, exempt from federal and state income tax\n"
                         "employer accrual 50: added\n"
                         "certified craft CARP: added\n");

    Alias<PRDED> d(s);
    // The key field is set first, and get then fills the rest of the record from the file.
    d.DEDNUMBER = 2;
    ASSERT_EQ(get(d, PRD::KEYDEDNUMBER), err::None);
    EXPECT_EQ(d.DESCRIPTION, "401(k) Plan");
    EXPECT_EQ(d.BOX12CODE, "D");
    EXPECT_EQ(d.EMPLOYERMATCH, 1);
    EXPECT_EQ(d.EXEMPTFEDTAX, 1);
    EXPECT_EQ(d.EXEMPTSTATETAX, 1);
    EXPECT_EQ(d.EXEMPTSS, 0);   // deferrals still carry Social Security and Medicare
    EXPECT_EQ(d.EXEMPTFEDUNEMP, 0);
    // The same alias is used again: the new number replaces the key, and a successful get replaces
    // the fields of deduction 2.
    d.DEDNUMBER = 50;
    ASSERT_EQ(get(d, PRD::KEYDEDNUMBER), err::None);
    EXPECT_EQ(d.ACCRUAL, 1);
    Alias<PRWC> wc(s);
    wc.WCID = "5403";
    ASSERT_EQ(get(wc, PRWC_::KEYWCID), err::None);
    EXPECT_EQ(wc.Description, "Carpentry");

    std::ostringstream again;
    ASSERT_EQ(demoPayCodes(s, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), "workers' compensation code 5403: kept\n"
                           "liability code L100: kept\n"
                           "deduction 1: kept\n"
                           "deduction 2: kept\n"
                           "employer accrual 50: kept\n"
                           "certified craft CARP: kept\n");
    // Deductions 1 and 2 and the accrual 50 share this file, hence three records.
    EXPECT_EQ(c.count<PRDED>(), 3);
    EXPECT_EQ(c.count<PRWC>(), 1);
    EXPECT_EQ(c.count<PRLIAB>(), 1);
    EXPECT_EQ(c.count<PRCERT>(), 1);
}

} // namespace
} // namespace tespr
