// A whole check run on the naira stock, every procedure the host's own: the layout stamps the checks
// inside the run's transaction, the posting service posts them and the account's next check number
// follows the last one printed.
#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr {

namespace {

TEST_F(CheckRunTest, ANairaRunStampsInsideTheRunAndPostsEveryPrintedCheck)
{
    checkModule(s).CHECKFORMAT = "9085(NGN)";
    clerk.paper();
    clerk.paper();
    clerk.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);

    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();

    EXPECT_EQ(clerk.pages(), std::size_t(weekEmployees));
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(postingGlobals(s).checkRun, nullptr);
    Alias<GLMASTER> account(s);
    account.Account = "1000";
    ASSERT_EQ(get(account, GLM::KEYACCOUNT), err::None);
    EXPECT_EQ(account.NextCheckNo.value(), Decimal(1001 + weekEmployees));
}

TEST_F(CheckRunTest, ACancelledNairaRunLeavesNothingStamped)
{
    checkModule(s).CHECKFORMAT = "9085(NGN)";
    clerk.paper();
    clerk.paper("?CANCEL");
    clerk.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    clerk.ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel this|check run?", 1);

    runChecks(s, CheckRunKind::Print);
    clerk.ui.done();

    EXPECT_EQ(clerk.pages(), std::size_t(weekEmployees));
    EXPECT_EQ(stampsOf(s), nothingStamped);
}

} // namespace

} // namespace tespr
