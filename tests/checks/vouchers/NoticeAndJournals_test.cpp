#include "tests/checks/vouchers/VoucherFixture.h"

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

TEST(BrowseEmailVouchers, PayrollJournalsOfTheYearWithTheirDirectDepositChecks)
{
    VoucherCompany v;
    v.employee(1, "Ann", "Archer", "ann@example.com");
    v.employee(2, "Bob", "Baker", "bob@example.com");
    PREMP paper{};
    paper.EmployeeID = 3;
    paper.FullName = "Cy Check";
    v.c.add(paper);
    const Date jan = Date::fromYmd(2025, 1, 10), old = Date::fromYmd(2023, 6, 1);
    Long id = 0;
    auto check = [&](std::uint16_t emp, Long journal, Date date) {
        v.c.add(PRTRANS{.TransID = ++id, .EmployeeID = emp, .Paid = 1, .PeriodEndDate = date - 3, .CheckDate = date,
                        .PaidJournalNo = journal, .DirectDeposit = Byte(emp != 3)});
    };
    check(1, 50, old);    // more than a year back: ends the walk
    check(2, 60, jan);
    check(1, 61, jan);
    check(2, 61, jan);
    check(3, 61, jan);    // a paper check: not counted
    dataArguments(v.s).JOBFIELD = "PR";
    registerVoucherExports(ExportTable::instance());
    std::string filter;
    v.ui.on("BrowseEmailVouchers")
        .check([](Window& w) {
            const auto& rows = w.control("?POSTINGLIST").rows;
            ASSERT_EQ(rows.size(), 2u);
        })
        .pickRow(1)
        .press("?PROCEED")
        .press("?CLOSE");
    v.ui.on("EmailVouchers").check([&](Window&) { filter = v.s.REPORTFILTER + " " + v.s.DECIMALVARIABLE.toString(); }).close();
    BrowseEmailVouchers(v.s);
    v.ui.done();
    EXPECT_EQ(filter, "Paychecks 61");
}
