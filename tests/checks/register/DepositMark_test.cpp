// The check register's "(DDep)" and the voucher journals list follow how each check was paid, as the real
// check run's posting recorded it on the check, whatever the payee chose since.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "checks/vouchers/Vouchers.h"
#include "suite/tesdata/GLTRANS.h"
#include "tests/checks/register/RegisterFixture.h"

namespace tespr {
namespace {

struct PaidByDeposit : RegisterTest {
    PaidByDeposit()
    {
        // The runs paid the carpenter by voucher and the manager by check; since then the carpenter has gone
        // back to paper checks and the manager to deposits.
        for (auto [employee, deposit] : {std::pair{carpenter, false}, {manager, true}}) {
            Alias<PREMP> e(s);
            e.EmployeeID = employee;
            EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
            e.DirectDeposit = e.DirectDepositFullAmt = deposit ? 1 : 0;
            EXPECT_EQ(put(e), err::None);
        }
    }
};

TEST_F(PaidByDeposit, ThePostingMarkedTheVouchersAndBookedThemFromTheDirectDepositCashAccount)
{
    std::vector<std::string> marked, vouchers;
    for (const PRTRANS& t : postedRows(s)) {
        if (t.DirectDeposit)
            marked.push_back(checkNumber(t));
        if (t.Paid == 1 && isVoucher(t))
            vouchers.push_back(checkNumber(t));
    }
    ASSERT_FALSE(vouchers.empty());
    EXPECT_EQ(marked, vouchers);

    // The runs typed the checking account as their direct-deposit cash account.
    const std::string cash = checkingAccount;
    std::vector<std::string> booked;
    for (auto& g : walk<GLTRANS>(s, GLT::KEYJOURNALNO))
        if (clip(g.Description.view()) == "Direct Deposit" && g.Amount.value().sign() < 0) {
            EXPECT_EQ(clip(g.Account.view()), cash);
            booked.push_back(clip(g.CheckNo.view()));
        }
    std::sort(booked.begin(), booked.end());
    std::sort(vouchers.begin(), vouchers.end());
    EXPECT_EQ(booked, vouchers);
}

TEST_F(PaidByDeposit, TheRegisterMarksTheChecksPaidByDirectDeposit)
{
    const Rows rows = exported(definition());
    for (const PRTRANS& t : paidChecks()) {
        const std::string number = checkNumber(t);
        const bool voucher = isVoucher(t);
        EXPECT_EQ(rowOf(rows, number + " (DDep)").empty(), !voucher) << number;
        EXPECT_EQ(rowOf(rows, number).empty(), voucher) << number;
    }
}

TEST_F(PaidByDeposit, TheVoucherJournalsAreThoseThatPaidByDirectDeposit)
{
    std::map<Long, int> expected;
    for (const PRTRANS& t : postedRows(s, [](const PRTRANS& r) { return r.Paid == 1 && isVoucher(r); }))
        if (t.CheckDate >= Date::fromYmd(firstRunYear, firstRunMonth, 1))
            ++expected[t.PaidJournalNo];
    ASSERT_FALSE(expected.empty());
    std::map<Long, int> shown;
    ui.on("BrowseEmailVouchers")
        .check([&](Window& w) {
            for (auto& row : w.control("?POSTINGLIST").rows)
                shown[std::stol(trim(row.at(0).text))] = std::stoi(trim(row.at(2).text));
        })
        .press("?CLOSE");
    dataArguments(s).JOBFIELD = "PR";
    BrowseEmailVouchers(s);
    ui.done();
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace tespr
