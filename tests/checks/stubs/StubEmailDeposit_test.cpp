// The stub e-mail mode takes the checks that were paid by direct deposit, as their posting recorded it, not
// the checks of whoever is paid that way today.
#include <gtest/gtest.h>

#include "tests/checks/stubs/PaidWeekFixture.h"

namespace tespr {
namespace {

void payBy(Session& s, std::uint16_t employee, bool deposit)
{
    Alias<PREMP> e(s);
    e.EmployeeID = employee;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.DirectDeposit = e.DirectDepositFullAmt = deposit ? 1 : 0;
    ASSERT_EQ(put(e), err::None);
}

TEST_F(PaidWeek, TheStubEmailModeTakesTheChecksPostedAsDirectDepositsWhateverThePayeeChoseSince)
{
    // The run paid Cal by voucher and Ann by check; Cal has gone back to paper checks and Ann to deposits.
    payBy(s, 3, false);
    payBy(s, 1, true);
    stubModule(s).EmailStubsMode = "1";
    print(definition());
    stubModule(s).EmailStubsMode = "0";
    ui.done();

    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].EmployeeID, 3);
    const auto& mvq = stubModule(s).MVQ;
    ASSERT_EQ(mvq.size(), 1u);
    EXPECT_EQ(mvq[0].MVQEMPLOYEEID, 3u);
    EXPECT_EQ(mvq[0].MVQCHECKNUMBER, "DD7001");
}

} // namespace
} // namespace tespr
