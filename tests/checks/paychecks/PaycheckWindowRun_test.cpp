// The posted week printed from the paycheck window: the clerk's Print Checks runs the check run on what
// the window set up, and the window closes once the checks are posted. The print job and the paper
// prompts are the real ones.
#include <gtest/gtest.h>

#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr {
namespace {

struct PaycheckWindowRun : CheckRunTest {
    PaycheckWindowRun() { checkModule(s) = {}; }
};

TEST_F(PaycheckWindowRun, PrintChecksPostsTheWeekAndClosesTheWindow)
{
    clerk.ui.on("PaycheckOptions")
        .type("?FIRSTCHECK", "1001")
        .check([&](Window& w) { EXPECT_EQ(w.control("?AVLIST").rows.size(), std::size_t(weekEmployees)); })
        .press("?PRINT");
    clerk.paper();
    clerk.paper();
    clerk.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    PaycheckOptions(s);
    clerk.ui.done();

    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(clerk.papers(), (std::vector<std::string>{"C", "P"}));
    ASSERT_EQ(clerk.printer->jobs.size(), 1u);
    EXPECT_EQ(clerk.pages(), std::size_t(weekEmployees));
    eachRow(s, PRTR::KEYPAID, [&](const PRTRANS& t) { EXPECT_EQ(clip(t.CheckingAccount.view()), "1000"); }, Byte(1));
    auto& m = checkModule(s);
    EXPECT_TRUE(m.unpaid.empty());
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1001 + weekEmployees));
    EXPECT_EQ(activityOf(s, "JQ"), "");
}

TEST_F(PaycheckWindowRun, CancelledRunListsTheEmployeesAgain)
{
    clerk.paper("?CANCEL");
    clerk.ui.on("PaycheckOptions")
        .type("?FIRSTCHECK", "1001")
        .press("?PRINT")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?AVLIST").rows.size(), std::size_t(weekEmployees));
            EXPECT_TRUE(w.control("?PAYLIST").rows.empty());
        })
        .press("?CANCELBUTTON");
    clerk.ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel this|check run?", 1);
    PaycheckOptions(s);
    clerk.ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(stampsOf(s), nothingStamped);
    EXPECT_TRUE(clerk.printer->jobs.empty());
}

} // namespace
} // namespace tespr
