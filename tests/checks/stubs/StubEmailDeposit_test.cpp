// The stub e-mail mode takes the checks that were paid by direct deposit, as their posting recorded it, not
// the checks of whoever is paid that way today.
#include <algorithm>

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
    // The runs paid the carpenter by voucher and the manager by check; the carpenter has gone back to paper
    // checks and the manager to deposits.
    payBy(s, carpenter, false);
    payBy(s, manager, true);
    stubModule(s).EmailStubsMode = "1";
    print(definition());
    stubModule(s).EmailStubsMode = "0";
    ui.done();

    std::vector<std::string> vouchers, reprinted;
    for (const PRTRANS& t : checksOf(carpenter))
        if (isVoucher(t))
            vouchers.push_back(checkNumber(t));
    for (const auto& r : records()) {
        EXPECT_EQ(r.EmployeeID, carpenter);
        reprinted.push_back(clip(r.CheckNumber.view()));
    }
    ASSERT_FALSE(vouchers.empty());
    for (auto* v : {&vouchers, &reprinted})
        std::sort(v->begin(), v->end());
    EXPECT_EQ(reprinted, vouchers);
    // One voucher to send: the carpenter's, from her first stub's page.
    const auto& mvq = stubModule(s).MVQ;
    ASSERT_EQ(mvq.size(), 1u);
    EXPECT_EQ(mvq[0].MVQEMPLOYEEID, carpenter);
    EXPECT_EQ(mvq[0].MVQCHECKNUMBER, vouchers.front());
}

} // namespace
} // namespace tespr
