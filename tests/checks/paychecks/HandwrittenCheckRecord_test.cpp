// The single-record builds: a handwritten check entered but not posted, and the alignment sample; a
// handwritten check or employee that is not on file prints nothing and says so.
#include <gtest/gtest.h>

#include "checks/paychecks/CheckBuilder.h"
#include "suite/tesdata/PRHCKDET.h"
#include "tests/checks/paychecks/PrintRecordFixture.h"

namespace tespr {
namespace {

using testing::d;
using testing::PrintRecordFixture;

struct HandwrittenCheck : PrintRecordFixture {
    // Ada's handwritten check: 8 regular hours at 20.00, 2 premium at 30.00, a 401(k) of 11.00.
    PRTIMHD enter(const char* number, UShort employee = 1)
    {
        PRTIMHD h{};
        h.EmployeeID = employee;
        h.BatchID = "1";
        h.ENDDATE = weekEnd;
        h.TYPE = "H";
        h.CheckNo = number;
        h.CHECKDATE = Date::fromYmd(2026, 1, 14);
        h.NETPAY = d("177.20");
        h.FEDERAL = d("10");
        h.STATE = d("5");
        h.SOCSEC = d("12.40");
        h.MEDICARE = d("2.90");
        h.SDI = d("1.50");
        h = c.add(h);
        PRTIMDET l{};
        l.TIMESHEETID = static_cast<Long>(h.TimesheetID);
        l.EMPLOYEEID = employee;
        l.RecordType = 1;
        l.REGHOURS = d("8");
        l.REGRATE = 20;
        l.RegEarnings = d("160");
        l.PREMIUMHOURS = d("2");
        l.PREMIUMRATE = 30;
        l.PremiumEarnings = d("60");
        l.AMOUNT = d("220");
        c.add(l);
        PRHCKDET ded{};
        ded.TIMESHEETID = static_cast<Long>(h.TimesheetID);
        ded.EmployeeID = employee;
        ded.DEDNUMBER = 1;
        ded.AMOUNT = d("11");
        c.add(ded);
        return h;
    }
    void print(const PRTIMHD& h)
    {
        s.GLOBALREPORTLIMIT = std::to_string(h.TimesheetID);
        build(3);
    }
};

TEST_F(HandwrittenCheck, PrintsFromTheEnteredAmountsAndLines)
{
    checkModule(s).POSTINGYEAR = Decimal(2020);
    print(enter("812"));
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    const PRCPRINT& p = r[0];
    EXPECT_EQ(p.Type.str(), "P");
    EXPECT_EQ(p.CheckNumber.str(), "00812");
    EXPECT_EQ(p.LongCheckNumber.str(), "000812");
    EXPECT_EQ(p.CheckDate, Date::fromYmd(2026, 1, 14));
    EXPECT_EQ(p.PeriodEndDate, weekEnd);
    EXPECT_EQ(p.EmpNameNumberSSN.str(), "(1) Ada Carpenter  123-45-6789");
    EXPECT_EQ(p.NetPayWTD, d("177.20"));
    EXPECT_EQ(p.NetAmountInWords.str(), "One Hundred Seventy Seven and 20/100 Dollars");
    EXPECT_EQ(p.RegularHoursWTD, d("8"));
    EXPECT_EQ(p.OvertimeHoursWTD, d("2"));
    EXPECT_EQ(p.PremiumHoursWTD, d("0"));
    EXPECT_EQ(p.TaxableWTD, d("220"));
    EXPECT_EQ(p.TaxableYTD, d("220"));
    EXPECT_EQ(p.FicaWTD, d("15.30"));
    EXPECT_EQ(p.RateDefinition1.str(), "R");
    EXPECT_EQ(p.Rate1, d("20"));
    EXPECT_EQ(p.Pay1, d("160"));
    EXPECT_EQ(p.RateDefinition2.str(), "O");
    EXPECT_EQ(p.Rate2, d("30"));
    EXPECT_EQ(p.Hours2, d("2"));
    EXPECT_EQ(p.Hours4, d("10"));
    EXPECT_EQ(p.DeductionName1.str(), "SDI");
    EXPECT_EQ(p.Deduction1WTD, d("1.50"));
    EXPECT_EQ(p.DeductionName2.str(), "401K");
    EXPECT_EQ(p.Deduction2WTD, d("11"));
    EXPECT_EQ(p.TotalDeductionsWTD, d("220") - d("177.20"));
    EXPECT_EQ(p.MICRLine.str(), "C000812C A121000358A55501234C");
    // The check's own date and year stay for the caller.
    EXPECT_EQ(checkModule(s).CHECKDATE, Date::fromYmd(2026, 1, 14));
    EXPECT_EQ(checkModule(s).POSTINGYEAR, Decimal(2026));
    EXPECT_EQ(c.count<PRCHIST>(), 1);
}

TEST_F(HandwrittenCheck, NumbersAndTheCompanysSsnSettingShapeItsTexts)
{
    struct Case {
        const char* number;
        int companySsn;
        const char* checkNumber;
        const char* nameLine;
    } cases[] = {
        {"123456", 1, "123456", "(1) Ada Carpenter  123-45-6789"},
        {"7", 2, "00007", "(1) Ada Carpenter"},
        {"812", 0, "00812", "(1) Ada Carpenter"},
    };
    for (const auto& k : cases) {
        company([&](SYSTEMS& sys) { sys.SSONCHECK = static_cast<Byte>(k.companySsn); });
        print(enter(k.number));
        const auto r = records();
        ASSERT_EQ(r.size(), 1u) << k.number;
        EXPECT_EQ(r[0].CheckNumber.str(), k.checkNumber);
        EXPECT_EQ(r[0].EmpNameNumberSSN.str(), k.nameLine) << k.number;
    }
    ui.done();
}

TEST_F(HandwrittenCheck, DeductionsBeyondTwelveSlotsGoToTheOtherSlot)
{
    const PRTIMHD h = enter("813");
    // Deductions 3 to 13 of 1.00 each beside the 401(k) and the disability item: thirteen in all.
    for (UShort n = 3; n <= 13; ++n) {
        PRDED setup{};
        setup.DEDNUMBER = n;
        setup.ABBREVIATION = "D" + std::to_string(n);
        c.add(setup);
        PRHCKDET ded{};
        ded.TIMESHEETID = static_cast<Long>(h.TimesheetID);
        ded.EmployeeID = 1;
        ded.DEDNUMBER = n;
        ded.AMOUNT = d("1");
        c.add(ded);
    }
    print(h);
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].DeductionName1.str(), "SDI");
    EXPECT_EQ(r[0].DeductionName2.str(), "401K");
    EXPECT_EQ(r[0].DeductionName12.str(), "D12");
    EXPECT_EQ(r[0].DeductionNameOther.str(), "MORE.");
    EXPECT_EQ(r[0].OtherDeductionsWTD, d("1"));
    EXPECT_EQ(r[0].OtherDeductionsYTD, d("1"));
    // Every listed deduction counts in the total, slotted or not.
    EXPECT_EQ(r[0].TotalDeductionsWTD, d("10") + d("5") + d("15.30") + d("1.50") + d("11") + d("11"));
}

TEST_F(HandwrittenCheck, ACheckOrEmployeeNotOnFilePrintsNothing)
{
    const PRTIMHD orphan = enter("900", 77);
    struct Case {
        std::string id;
        const char* caption;
        const char* text;
    } cases[] = {
        {"4242", "Check Not Found",
         "The handwritten check to print (entry 4242) is no longer on file.|Nothing was printed."},
        {"", "Check Not Found", "The handwritten check to print (entry ) is no longer on file.|Nothing was printed."},
        {std::to_string(orphan.TimesheetID), "Employee Not Found",
         "The employee of handwritten check 900 (employee 77) is not on file.|Nothing was printed."},
    };
    for (const auto& k : cases) {
        build(1);   // an earlier job's record, which must not print again
        ASSERT_EQ(records().size(), 1u);
        ui.expectMessage(k.caption, k.text);
        s.GLOBALREPORTLIMIT = k.id;
        build(3);
        EXPECT_EQ(records().size(), 0u) << k.id;
        EXPECT_TRUE(checkModule(s).buildRefused) << k.id;
    }
    ui.done();
}

TEST_F(PrintRecordFixture, TheAlignmentRecordCarriesTheSampleWhateverTheFilesHold)
{
    postWeek(1, weekEnd);
    build(1);
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    const PRCPRINT& p = r[0];
    EXPECT_EQ(p.Type.str(), "P");
    EXPECT_EQ(p.CheckNumber.str(), "99999");
    EXPECT_EQ(p.FullName.str(), "Employee Name");
    EXPECT_EQ(p.EmpNameNumberSSN.str(), "(999) Employee Name  000-00-0000");
    EXPECT_EQ(p.Address3.str(), "City, ST  99999-9999");
    EXPECT_EQ(p.RegularHoursWTD, d("999.99"));
    EXPECT_EQ(p.PremiumHoursYTD, d("10999.98"));
    EXPECT_EQ(p.TaxableYTD, d("199999.98"));
    EXPECT_EQ(p.NetPayWTD, d("99999.99"));
    EXPECT_EQ(p.FedTaxYTD, d("10999.98"));
    EXPECT_EQ(p.DeductionName12.str(), "Ded12");
    EXPECT_EQ(p.Deduction12WTD, d("99.99"));
    EXPECT_EQ(p.Deduction12YTD, d("1099.98"));
    EXPECT_EQ(p.Rate1, d("99"));
    EXPECT_EQ(p.Pay1, d("9899.01"));
    EXPECT_EQ(p.Rate9, d("11"));
    EXPECT_EQ(p.PeriodEndDate, c.clock().today());
    EXPECT_EQ(p.BankLine1.str(), "First Bogus Bank");
    EXPECT_EQ(p.BankLine3.str(), "City, ST  99999");
    EXPECT_EQ(p.MICRLine.str(), "C099999C A123456780A9999999C");
    EXPECT_TRUE(routingNumberValid(p.ABARouting.view()));
    // Nothing posted was touched.
    EXPECT_EQ(transactionOf(1).Paid, 0);
    EXPECT_EQ(checkModule(s).FIRSTCHECK, Decimal(1001));
}

} // namespace
} // namespace tespr
