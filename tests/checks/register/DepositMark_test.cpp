// The check register's "(DDep)" and the voucher journals list follow how each check was paid, as the real
// check run's posting recorded it on the check, whatever the payee chose since.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "checks/vouchers/Vouchers.h"
#include "tests/checks/register/RegisterFixture.h"
#include "tests/checks/stubs/PaidWeekFixture.h"

namespace tespr {
namespace {

struct PaidByDeposit : PaidWeek {
    PaidByDeposit()
    {
        // The run paid Cal by voucher and Ann by check; Cal has gone back to paper checks and Ann to deposits.
        for (auto [employee, deposit] : {std::pair{std::uint16_t(3), false}, {std::uint16_t(1), true}}) {
            Alias<PREMP> e(s);
            e.EmployeeID = employee;
            get(e, PRE::KEYEMPLOYEEID);
            e.DirectDeposit = e.DirectDepositFullAmt = deposit ? 1 : 0;
            put(e);
        }
    }
};

TEST_F(PaidByDeposit, ThePostingRecordedTheVoucherAndBookedItFromTheDirectDepositCashAccount)
{
    std::map<std::uint16_t, int> marked;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        marked[t.EmployeeID] += t.DirectDeposit;
    EXPECT_EQ(marked, (std::map<std::uint16_t, int>{{1, 0}, {2, 0}, {3, 1}}));
    int deposits = 0;
    for (auto& g : walk<GLTRANS>(s, GLT::KEYJOURNALNO))
        if (g.EmployeeID == 3 && clip(g.Description.view()) == "Direct Deposit") {
            ++deposits;
            EXPECT_EQ(clip(g.CheckNo.view()), "DD7001");
            if (g.Amount.value().sign() < 0)
                EXPECT_EQ(clip(g.Account.view()), "1010");
        }
    EXPECT_GT(deposits, 0);
}

TEST_F(PaidByDeposit, TheRegisterMarksTheChecksPaidByDirectDeposit)
{
    GLLIMITS d{};
    d.Report = "PR Check Register";
    d.ReportTitle = "Weekly register";
    d.USERID = "JQ";
    d.AccountFrom = "1000";
    const auto id = c.add(d).LimitID;
    const auto file = c.folder() / "register.txt";
    s.REPORTFILTER = std::to_string(id);
    ui.answerPreview(false, {.exportText = true});
    ui.answerFile(file.string());
    PrintPRCkRegister(s);
    ui.done();
    const Rows rows = RegisterCompany::csvRows(file.string());
    EXPECT_FALSE(rowOf(rows, "DD7001 (DDep)").empty());
    EXPECT_TRUE(rowOf(rows, "DD7001").empty());
    EXPECT_FALSE(rowOf(rows, "1002").empty());
    EXPECT_TRUE(rowOf(rows, "1002 (DDep)").empty());
}

TEST_F(PaidByDeposit, TheVoucherJournalsAreThoseThatPaidByDirectDeposit)
{
    ui.on("BrowseEmailVouchers")
        .check([](Window& w) {
            const auto& rows = w.control("?POSTINGLIST").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(trim(rows[0][2].text), "1");    // Cal's voucher alone
        })
        .press("?CLOSE");
    dataArguments(s).JOBFIELD = "PR";
    BrowseEmailVouchers(s);
    ui.done();
}

} // namespace
} // namespace tespr
