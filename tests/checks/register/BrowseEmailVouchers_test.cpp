// The posting journals whose vouchers can be e-mailed again: one row per journal of the last year that paid
// an employee in full by direct deposit, and Proceed hands the journal to the voucher e-mail.
#include <gtest/gtest.h>

#include "checks/vouchers/Vouchers.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/register/RegisterFixture.h"

namespace tespr {
namespace {

TEST_F(RegisterTest, TheLastYearsVoucherJournalsAreListedAndHandedToTheEmail)
{
    payByDirectDeposit(c, 3);
    payByDirectDeposit(c, 1);
    // Lee's and Fox's vouchers in journal 5, Diaz's paper check in journal 6, an old voucher in journal 4.
    auto journal = [&](std::uint16_t employee, Long number, Date checkDate) {
        Alias<PRTRANS> t(s);
        t.TransID = transOf(employee).TransID;
        ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
        t.PaidJournalNo = number;
        t.CheckDate = checkDate;
        t.DirectDeposit = employee != 2;
        ASSERT_EQ(put(t), err::None);
    };
    journal(1, 5, Date::fromYmd(2026, 1, 12));
    journal(3, 5, Date::fromYmd(2026, 1, 12));
    journal(2, 6, Date::fromYmd(2026, 1, 12));
    c.add(PRTRANS{.TransID = 900, .EmployeeID = 3, .Paid = 1, .CheckNo = "DD6000",
                  .CheckDate = Date::fromYmd(2024, 12, 1), .PaidJournalNo = 4, .DirectDeposit = 1});

    std::string handed;
    clerk.ui.on("BrowseEmailVouchers")
        .check([](Window& w) {
            const auto& rows = w.control("?POSTINGLIST").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(trim(rows[0][0].text), "5");
            EXPECT_EQ(rows[0][1].text.substr(0, 12), "Check date: ");
            EXPECT_NE(rows[0][1].text.find("   Period End date: "), std::string::npos);
            EXPECT_EQ(trim(rows[0][2].text), "2");
        })
        .press("?PROCEED")
        .press("?CLOSE");
    clerk.ui.on("EmailVouchers").check([&](Window&) { handed = s.REPORTFILTER + " " + s.DECIMALVARIABLE.toString(); }).close();
    dataArguments(s).JOBFIELD = "PR";
    BrowseEmailVouchers(s);
    clerk.ui.done();
    EXPECT_EQ(handed, "Paychecks 5");
}

} // namespace
} // namespace tespr
