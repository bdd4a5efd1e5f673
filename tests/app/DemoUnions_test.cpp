/*
 * Runs the unions step twice and checks that two fringes, one union, one fringe table and its two
 * lines are made once and then kept. The user record has to exist first, under the session's user.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(DemoUnions, MakesTheFringesUnionAndTableOnceAndKeepsThemOnASecondRun)
{
    TestCompany c;
    c.session().USERID = "DEM";
    // The user is added directly, with the change permissions for fringes and unions set.
    c.add(USERFILE{.USERID = "DEM", .ChangeFringes = 1, .ChangeUnions = 1});
    std::ostringstream out, err;
    ASSERT_EQ(demoUnions(c.session(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "fringe Health & Welfare: added\nfringe Pension: added\nunion Local 7 Carpenters: added\n"
                         "fringe table Journeyman: added\nfringe line Health & Welfare: added\n"
                         "fringe line Pension: added\n");
    EXPECT_EQ(c.count<PRFRINGE>(), 2);
    EXPECT_EQ(c.count<PRUNHD>(), 1);
    EXPECT_EQ(c.count<PRUNDET>(), 2);
    Alias<PRUNTABL> t(c.session());
    // The first table made in a new company is expected to carry number 1.
    t.TABLEID = 1;
    ASSERT_EQ(get(t, PRUT::KEYTABLEID), err::None);
    EXPECT_EQ(t.UNIONID.str(), "7");

    std::ostringstream again;
    ASSERT_EQ(demoUnions(c.session(), again, err), 0) << err.str();
    // The second run reports the table but not its lines, so the count below is what shows that
    // they were not added again.
    EXPECT_EQ(again.str(), "fringe Health & Welfare: kept\nfringe Pension: kept\nunion Local 7 Carpenters: kept\n"
                           "fringe table Journeyman: kept\n");
    EXPECT_EQ(c.count<PRUNDET>(), 2);
    EXPECT_EQ(c.count<PRUNTABL>(), 1);
}

} // namespace
} // namespace tespr
