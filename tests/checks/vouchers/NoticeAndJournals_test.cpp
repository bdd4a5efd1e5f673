#include "tests/checks/vouchers/VoucherFixture.h"

#include <map>

#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"

using namespace tespr;
using namespace tespr::vouchertest;

TEST(UpdateEmailStandardMessage, DefaultsShowTheirSampleAndSavingTwiceKeepsSixRows)
{
    VoucherCompany v;
    for (int round = 0; round < 2; ++round) {
        v.ui.on("UpdateEmailStandardMessage")
            .check([](Window& w) {
                const std::string sample = w.control("?SAMPLEMESSAGEPROMPT").text;
                EXPECT_EQ(sample.rfind("To whom it may concern:\r\n\r\nThis email is to inform you that ABC Supply "
                                       "Company has been issued a payment in the amount of $2,500.00 by check number "
                                       "551487 dated 01/15/25.",
                                       0),
                          0u)
                    << sample;
                EXPECT_NE(sample.find("Regards,\r\nTessaro Builders"), std::string::npos);
            })
            .press("?OKBUTTON");
        voucherModule(v.s).TemplateSaved = 0;
        UpdateEmailStandardMessage(v.s);
        EXPECT_EQ(voucherModule(v.s).TemplateSaved, 1);
    }
    v.ui.done();
    EXPECT_EQ(v.c.count<NOTES>(), 6);
    EXPECT_EQ(loadNoticeTexts(v.s).Message2, "If you have any questions, please contact us.");
}

// A year on from the first check run: its journal has gone from the list, the second run's is offered
// with its count of direct-deposit checks, and Proceed opens the e-mail window on it.
TEST(BrowseEmailVouchers, PayrollJournalsOfTheYearWithTheirDirectDepositChecks)
{
    using namespace tespr::testing::posted;
    PostedVouchers v;
    const Date today = Date::fromYmd(firstRunYear + 1, firstRunMonth, firstRunDay + 5);
    v.company.clock().set(today);
    std::map<Long, int> expected;
    std::size_t older = 0;
    for (const PRTRANS& t : postedRows(v.s, [](const PRTRANS& t) { return t.Paid == 1 && t.DirectDeposit == 1; })) {
        if (t.CheckDate < today - 365)
            ++older;
        else
            ++expected[t.PaidJournalNo];
    }
    ASSERT_GT(older, 0u);   // the first run's voucher is past the year
    ASSERT_EQ(expected.size(), 1u);
    dataArguments(v.s).JOBFIELD = "PR";
    registerVoucherExports(ExportTable::instance());
    std::string filter;
    v.mail.on("BrowseEmailVouchers")
        .check([&](Window& w) {
            const auto& rows = w.control("?POSTINGLIST").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(std::stol(trim(rows[0].at(0).text)), long(expected.begin()->first));
            EXPECT_EQ(std::stoi(trim(rows[0].at(2).text)), expected.begin()->second);
        })
        .pickRow(1)
        .press("?PROCEED")
        .press("?CLOSE");
    v.mail.on("EmailVouchers").check([&](Window&) { filter = v.s.REPORTFILTER + " " + v.s.DECIMALVARIABLE.toString(); }).close();
    BrowseEmailVouchers(v.s);
    v.mail.done();
    EXPECT_EQ(filter, "Paychecks " + std::to_string(long(expected.begin()->first)));
}
