// The posting journals whose vouchers can be e-mailed again, on the posted company's two check runs: one
// row per journal of the last year that paid an employee by direct deposit, and Proceed hands the journal to
// the voucher e-mail.
#include <gtest/gtest.h>

#include <map>

#include "checks/vouchers/Vouchers.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/register/RegisterFixture.h"

namespace tespr {
namespace {

struct VoucherJournals : RegisterTest {
    // The journals of the runs' vouchers and how many each paid, counted from the posted rows.
    std::map<Long, int> voucherJournals(Date since)
    {
        std::map<Long, int> out;
        for (const PRTRANS& t : postedRows(s, [&](const PRTRANS& r) { return r.Paid == 1 && isVoucher(r); }))
            if (t.CheckDate >= since)
                ++out[t.PaidJournalNo];
        return out;
    }
    // The list's rows as shown, and the journal Proceed handed on with the first row highlighted.
    std::vector<std::vector<std::string>> browse(std::string& handed)
    {
        std::vector<std::vector<std::string>> shown;
        ui.on("BrowseEmailVouchers")
            .check([&](Window& w) {
                for (auto& row : w.control("?POSTINGLIST").rows) {
                    shown.emplace_back();
                    for (auto& cell : row)
                        shown.back().push_back(trim(cell.text));
                }
            })
            .press("?PROCEED")
            .press("?CLOSE");
        ui.on("EmailVouchers").check([&](Window&) { handed = s.REPORTFILTER + " " + s.DECIMALVARIABLE.toString(); }).close();
        dataArguments(s).JOBFIELD = "PR";
        BrowseEmailVouchers(s);
        ui.done();
        return shown;
    }
};

TEST_F(VoucherJournals, TheLastYearsVoucherJournalsAreListedAndHandedToTheEmail)
{
    // A year on from the first run: its journal is older than a year, the second run's is not.
    const Date firstRun = Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay);
    const Date secondRun = Date::fromYmd(firstRunYear, firstRunMonth, secondRunDay);
    c.clock().set(firstRun + 370);
    const auto all = voucherJournals(firstRun);
    ASSERT_EQ(all.size(), 2u) << "a journal per check run";
    const auto listed = voucherJournals(secondRun);
    ASSERT_EQ(listed.size(), 1u);
    const auto [journal, vouchers] = *listed.begin();

    std::string handed;
    const auto rows = browse(handed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], std::to_string(journal));
    EXPECT_EQ(rows[0][1].substr(0, 12), "Check date: ");
    EXPECT_NE(rows[0][1].find("   Period End date: "), std::string::npos);
    EXPECT_EQ(rows[0][2], std::to_string(vouchers));
    EXPECT_EQ(handed, "Paychecks " + std::to_string(journal));
}

// A journal counts the checks its posting paid by direct deposit: the carpenter's handwritten check, paid on
// paper before she moved to direct deposit, is counted in no voucher journal.
TEST_F(VoucherJournals, OnlyTheRunsVouchersAreCounted)
{
    const auto expected = voucherJournals(Date::fromYmd(firstRunYear, firstRunMonth, 1));
    std::string handed;
    std::map<Long, int> shown;
    for (auto& row : browse(handed))
        shown[std::stol(row.at(0))] = std::stoi(row.at(2));
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace tespr
