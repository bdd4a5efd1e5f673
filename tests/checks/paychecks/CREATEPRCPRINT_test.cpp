// The print records of a check run, built from a week the posting service posted: the figures, words,
// stub lines, year-to-date, bank and MICR lines of each check; the stamps on the posted transactions;
// numbers, copies, collation and passes; direct deposits; checks a stub cannot hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "checks/paychecks/CheckBuilder.h"
#include "checks/paychecks/Paychecks.h"
#include "suite/tesdata/GLMASTER.h"
#include "tests/checks/paychecks/PrintRecordFixture.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/StateWithoutRow.h"

namespace tespr {
namespace {

using testing::d;
using testing::PrintRecordFixture;

const char* const separator = "------------------------TOTALS------------------------";

TEST_F(PrintRecordFixture, TheWeeksChecksCarryTheirPostedFiguresWordsStubAndBankLines)
{
    postWeek(1, weekEnd);
    payEveryone();
    build();
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 2u);
    const PRCPRINT& ada = r[0];
    const PRTRANS posted = transactionOf(1);
    EXPECT_EQ(ada.EmployeeID, 1);
    EXPECT_EQ(ada.Type.str(), "P");
    EXPECT_EQ(ada.CheckNumber.str(), "01001");
    EXPECT_EQ(ada.LongCheckNumber.str(), "001001");
    EXPECT_EQ(ada.CheckDate, checkDate);
    EXPECT_EQ(ada.PeriodEndDate, weekEnd);
    EXPECT_EQ(ada.NetPayWTD, posted.NetPay.value());
    EXPECT_EQ(ada.NetPayWTD, d("1032.04"));
    EXPECT_EQ(ada.NetAmountInWords.str(), "One Thousand Thirty Two and  4/100 Dollars");
    EXPECT_EQ(ada.EmpNameNumberSSN.str(), "(1) Ada Carpenter  123-45-6789");
    EXPECT_EQ(ada.FullName.str(), "Ada Carpenter");
    EXPECT_EQ(ada.Address1.str(), "12 Quarry Road");
    EXPECT_EQ(ada.Address2.str(), "Fresno, CA  93701");

    // Current and (first check of the year) year-to-date figures: the posting's own counting of the
    // week in the year rows is not added twice.
    EXPECT_EQ(ada.RegularHoursWTD, d("40"));
    EXPECT_EQ(ada.RegularHoursYTD, d("40"));
    EXPECT_EQ(ada.OvertimeHoursYTD, d("5"));
    EXPECT_EQ(ada.TaxableWTD, d("1425"));
    EXPECT_EQ(ada.TaxableYTD, d("1425"));
    EXPECT_EQ(ada.TotalPayWTD, d("1328.75"));
    EXPECT_EQ(ada.TotalPayYTD, d("1328.75"));
    EXPECT_EQ(ada.FedTaxYTD, d("122.52"));
    EXPECT_EQ(ada.FicaWTD, d("107.10"));
    EXPECT_EQ(ada.StateTaxYTD, d("48.89"));
    EXPECT_EQ(ada.TotalDeductionsWTD, d("1425") - d("1032.04"));
    EXPECT_EQ(ada.NetPayYTD, d("1032.04"));

    // Deduction slots: the state's disability item, then the deductions by number.
    EXPECT_EQ(ada.DeductionName1.str(), "SDI");
    EXPECT_EQ(ada.Deduction1WTD, d("18.20"));
    EXPECT_EQ(ada.DeductionName2.str(), "401K");
    EXPECT_EQ(ada.Deduction2WTD, d("71.25"));
    EXPECT_EQ(ada.Deduction2YTD, d("71.25"));
    EXPECT_EQ(ada.DeductionName3.str(), "MED");
    EXPECT_EQ(ada.Deduction3YTD, d("25"));

    // Stub lines: the two rates, then the separator and the totals.
    EXPECT_EQ(ada.RateDefinition1.str(), "Regular");
    EXPECT_EQ(ada.Hours1, d("40"));
    EXPECT_EQ(ada.Rate1, d("30"));
    EXPECT_EQ(ada.Pay1, d("1200"));
    EXPECT_EQ(ada.RateDefinition2.str(), "Overtime");
    EXPECT_EQ(ada.Rate2, d("45"));
    EXPECT_EQ(ada.Pay2, d("225"));
    EXPECT_EQ(ada.RateDefinition3.str(), separator);
    EXPECT_EQ(ada.Hours4, d("45"));
    EXPECT_EQ(ada.Pay4, d("1425"));
    EXPECT_EQ(ada.RateDefinition4.str(), "");

    // Bank lines close up; the MICR line in field order with a valid routing number.
    EXPECT_EQ(ada.BankLine1.str(), "First Mountain Bank");
    EXPECT_EQ(ada.BankLine2.str(), "1 Summit Plaza");
    EXPECT_EQ(ada.BankLine3.str(), "Denver, CO  80202");
    EXPECT_EQ(ada.BankLine4.str(), "");
    EXPECT_EQ(ada.MICRLine.str(), "C001001C A121000358A55501234C");
    EXPECT_TRUE(routingNumberValid(ada.ABARouting.view()));

    // The manager is paid wholly by direct deposit: a voucher, numbered after the paper check.
    const PRCPRINT& ben = r[1];
    EXPECT_EQ(ben.EmployeeID, 2);
    EXPECT_EQ(ben.Type.str(), "D");
    EXPECT_EQ(ben.CheckNumber.str(), "01002");
    EXPECT_EQ(ben.NetAmountInWords.str(), "Non-Negotiable Direct Deposit Voucher For:");
    EXPECT_EQ(ben.NonNegotiable.str(), "**** Non-Negotiable ****");
    EXPECT_EQ(ben.NetPayWTD, transactionOf(2).NetPay.value());

    // Every record has its history copy, equal but for the id.
    const auto history = rows<PRCHIST>();
    ASSERT_EQ(history.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        PRCHIST copy = history[i];
        copy.RecordID = r[i].RecordID;
        EXPECT_EQ(toImage(copy), toImage(r[i]));
    }

    // The transactions are stamped, the pay list carries the numbers, the next number moved on.
    const PRTRANS stamped = transactionOf(1);
    EXPECT_EQ(stamped.Paid, 2);
    EXPECT_EQ(stamped.CheckNo.str(), "1001");
    EXPECT_EQ(stamped.CheckDate, checkDate);
    EXPECT_EQ(transactionOf(2).CheckNo.str(), "1002");
    auto& m = checkModule(s);
    ASSERT_EQ(m.pay.size(), 2u);
    EXPECT_EQ(m.pay[0].CHECKNO, "1001");
    EXPECT_EQ(m.pay[1].CHECKNO, "1002");
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1003));
    EXPECT_FALSE(m.buildRefused);
}

TEST_F(PrintRecordFixture, YearToDateAddsThePaidChecksOfTheYearAndOneCheckSumsItsUnpaidWeeks)
{
    postWeek(1, weekEnd, false);
    payEveryone();
    build();
    postChecks();
    // A paid week never prints again; the next two weeks, both unpaid, make one check.
    postWeek(2, Date::fromYmd(2026, 1, 17), false);
    postWeek(3, Date::fromYmd(2026, 1, 24), false);
    payEveryone();
    checkModule(s).FIRSTCHECK = Decimal(2001);
    build();
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].RegularHoursWTD, d("80"));
    EXPECT_EQ(r[0].RegularHoursYTD, d("120"));
    EXPECT_EQ(r[0].TaxableWTD, d("2850"));
    EXPECT_EQ(r[0].TaxableYTD, d("4275"));
    EXPECT_EQ(r[0].FedTaxYTD, d("367.56"));
    EXPECT_EQ(r[0].StateTaxYTD, d("146.67"));
    EXPECT_EQ(r[0].Deduction2WTD, d("142.50"));   // 401(k)
    EXPECT_EQ(r[0].Deduction2YTD, d("213.75"));
    EXPECT_EQ(r[0].NetPayWTD, d("2064.08"));
    EXPECT_EQ(r[0].NetPayYTD, d("3096.12"));
    int stamped = 0;
    for (auto& t : rows<PRTRANS>())
        if (t.Paid == 2) {
            EXPECT_EQ(t.CheckNo.str(), "2001");
            ++stamped;
        }
    EXPECT_EQ(stamped, 2);
}

// The posted gross holds the week's per diem: the stub's taxable pay is the rest, the per diem is its
// non-taxable pay, and the year's net pay is the check's (its first of the year).
TEST_F(PrintRecordFixture, NonTaxablePayIsCountedOnceOnTheStub)
{
    postWeek(1, weekEnd, false, "40", 30, "45");
    payEveryone();
    build();
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    const PRTRANS posted = transactionOf(1);
    ASSERT_EQ(posted.NonTaxPay.value(), d("45"));
    EXPECT_EQ(r[0].TaxableWTD, posted.GrossPay.value() - posted.NonTaxPay.value());
    EXPECT_EQ(r[0].TaxableWTD, d("1425"));
    EXPECT_EQ(r[0].TaxableYTD, d("1425"));
    EXPECT_EQ(r[0].NonTaxableWTD, d("45"));
    EXPECT_EQ(r[0].NonTaxableYTD, d("45"));
    EXPECT_EQ(r[0].NetPayWTD, posted.NetPay.value());
    EXPECT_EQ(r[0].NetPayYTD, posted.NetPay.value());
}

// The stub's state tax to date covers every state of the year's figures: on the W-2 company, the Oregon
// hourly employee's week worked all in Oklahoma and paid on 30 December, a state he has no state row of,
// is in the state tax to date of his check of the next day, as his posted checks of the year add up.
TEST(PrintRecordsOfAPostedCompany, TheYearsStateTaxCoversAStateWithoutTheEmployeesStateRow)
{
    namespace co = testing::w2co;
    const std::filesystem::path folder = co::copyOfW2Company();
    co::payOklahomaWeek(folder, "Oklahoma week 1", Date::fromYmd(2025, 12, 30), 5);
    co::payOklahomaWeek(folder, "Oklahoma week 2", Date::fromYmd(2025, 12, 31));
    {
        testing::CompanyDatabase db{folder, false};
        const std::string bell = std::to_string(co::workedInOklahoma);
        const std::string year = " AND t.CheckDate BETWEEN " + std::to_string(Date::fromYmd(2025, 1, 1).dayNumber()) +
                                 " AND " + std::to_string(Date::fromYmd(2025, 12, 31).dayNumber());
        // The last run's print record is his second Oklahoma week's.
        const auto stub = db.numbers("SELECT StateTaxYTD FROM PRCPRINT WHERE EmployeeID = " + bell);
        ASSERT_EQ(stub.size(), 1u);
        EXPECT_GT(db.numbers("SELECT COALESCE(SUM(d.StateWith), 0) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = "
                             "d.TransID WHERE d.State = 'OK' AND t.Paid <> 0 AND t.EmployeeID = " + bell + " AND "
                             "t.CheckDate = " + std::to_string(Date::fromYmd(2025, 12, 30).dayNumber()))[0][0], 0);
        EXPECT_EQ(stub[0][0], db.numbers("SELECT SUM(t.State) FROM PRTRANS t WHERE t.Paid <> 0 AND t.EmployeeID = " +
                                         bell + year)[0][0]);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(PrintRecordFixture, CopiesShareTheirNumberCollatedOrNot)
{
    struct Case {
        int collate;
        std::vector<int> employees;
    } cases[] = {{0, {1, 1, 2, 2}}, {1, {1, 2, 1, 2}}};
    postWeek(1, weekEnd);
    for (const auto& k : cases) {
        company([&](SYSTEMS& sys) {
            sys.PRCheckCopies = 2;
            sys.PRCHECKCOLLATE = static_cast<Byte>(k.collate);
        });
        payEveryone();
        checkModule(s).FIRSTCHECK = Decimal(1001);
        build();
        std::vector<int> employees;
        for (auto& r : records()) {
            employees.push_back(r.EmployeeID);
            EXPECT_EQ(r.CheckNumber.str(), r.EmployeeID == 1 ? "01001" : "01002") << "collate " << k.collate;
        }
        EXPECT_EQ(employees, k.employees) << "collate " << k.collate;
        EXPECT_EQ(checkModule(s).FIRSTCHECK, Decimal(1003)) << "collate " << k.collate;
    }
    EXPECT_EQ(c.count<PRCHIST>(), 8);
    ui.done();
}

TEST_F(PrintRecordFixture, ThePassesSplitPaperChecksFromVouchersNumberedOnTheirOwn)
{
    postWeek(1, weekEnd);
    payEveryone();
    auto& m = checkModule(s);
    m.CHECKPASS = "Checks";
    build();
    auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].EmployeeID, 1);
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1002));

    // Vouchers on blank paper draw from the voucher numbers; the checks' next number waits.
    m.CHECKPASS = "Vouchers";
    m.VOUCHERNUMBERPREFIX = "DD";
    m.VOUCHERNUMBER = Decimal(123);
    build();
    r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].EmployeeID, 2);
    EXPECT_EQ(r[0].CheckNumber.str(), "DD123");
    EXPECT_EQ(r[0].LongCheckNumber.str(), "0DD123");
    EXPECT_EQ(r[0].MICRLine.str(), "C0DD123C A121000358A55501234C");
    EXPECT_EQ(transactionOf(2).CheckNo.str(), "DD123");
    EXPECT_EQ(transactionOf(1).CheckNo.str(), "1001");
    EXPECT_EQ(m.pay[1].CHECKNO, "123");
    EXPECT_EQ(m.VOUCHERNUMBER, Decimal(124));
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1002));

    // Paper checks forced for everyone: the direct-deposit employee gets a negotiable check.
    m.FORCEPAYCHECKS = 1;
    m.CHECKPASS = "All";
    m.VOUCHERNUMBERPREFIX = "";
    m.FIRSTCHECK = Decimal(1002);
    build();
    r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].Type.str(), "P");
    EXPECT_EQ(r[1].NonNegotiable.str(), "");
    EXPECT_EQ(transactionOf(2).CheckNo.str(), "1003");
    ui.done();
}

TEST_F(PrintRecordFixture, AnEmployeeInPrenotificationIsPaidTheDepositByCheckOnce)
{
    PRDED deposit{};
    deposit.DEDNUMBER = 3;
    deposit.DESCRIPTION = "Direct Deposit";
    deposit.ABBREVIATION = "DDEP";
    deposit.GLACCOUNT = "1000";
    deposit.TYPE = "Flat Amount";
    deposit.DIRECTDEPOSIT = 1;
    c.add(deposit);
    PREMPD ed{};
    ed.EmployeeID = 2;
    ed.DedNumber = 3;
    ed.PRIORITY = 1;
    ed.RATE = 100;
    c.add(ed);
    Alias<PREMP> e(s);
    e.EmployeeID = 2;
    get(e, PRE::KEYEMPLOYEEID);
    e.DirectDeposit = 2;
    put(e);
    postWeek(1, weekEnd);
    const Decimal posted = transactionOf(2).NetPay;
    payEveryone();

    for (int build_ = 0; build_ < 2; ++build_) {
        checkModule(s).FIRSTCHECK = Decimal(1001);
        build();
        EXPECT_EQ(transactionOf(2).NetPay.value(), posted + d("100")) << "build " << build_;
        Alias<PRTDED> row(s);
        row.TransID = transactionOf(2).TransID;
        row.DedNumber = 3;
        ASSERT_EQ(get(row, PRTRD::KEYTRANSDED), err::None);
        EXPECT_EQ(row.AMOUNT, d("0"));
        const auto r = records();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[1].Type.str(), "P");
        EXPECT_EQ(r[1].NetPayWTD, posted + d("100"));
    }
    ui.done();
}

TEST(PrintRecordRefusal, AStubLineTooLargeRefusesTheRunNamingTheEmployee)
{
    struct Case {
        const char* hours;
        double rate;
        const char* what;
    } cases[] = {
        {"1000", 1, "1000 hours on one stub line (at most 999.99)"},
        {"1", 10000, "a rate of 10000 on one stub line (at most 9,999.999)"},
    };
    for (const auto& k : cases) {
        testing::PrintRecordCompany co;
        co.postWeek(1, co.weekEnd, false, k.hours, k.rate);
        co.payEveryone();
        co.ui.expectMessage("Check Stub Too Large",
                            std::string("The check of employee 1 Ada Carpenter has ") + k.what +
                                ", more than a check stub can hold.|No checks were printed.");
        co.build();
        EXPECT_EQ(co.records().size(), 0u) << k.hours;
        EXPECT_TRUE(checkModule(co.s).buildRefused) << k.hours;
        co.ui.done();
    }
}

TEST_F(PrintRecordFixture, TheAmountIsInTheCheckLanguageAndAnyOtherIsEnglish)
{
    struct Case {
        const char* language;
        const char* words;
    } cases[] = {
        {"French", "Mille trente-deux et 04/100 dollars"},
        {"German", "One Thousand Thirty Two and  4/100 Dollars"},
        {"English", "One Thousand Thirty Two and  4/100 Dollars"},
    };
    postWeek(1, weekEnd, false);
    for (const auto& k : cases) {
        setting("Check Language", k.language);
        payEveryone();
        checkModule(s).FIRSTCHECK = Decimal(1001);
        s.DECIMALVARIABLE = Decimal(0);
        s.REPORTFILTER = "17";   // the layout's report definition
        CREATEPRCPRINT(s);
        const auto r = records();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].NetAmountInWords.str(), k.words) << k.language;
        EXPECT_EQ(s.DECIMALVARIABLE, Decimal(0)) << k.language;
        EXPECT_EQ(s.REPORTFILTER, "17") << k.language;
    }
    ui.done();
}

TEST_F(PrintRecordFixture, TheSavedEntryBuildsTheSameRecordsWithoutDistributionLines)
{
    GLMASTER salaries{};
    salaries.Account = "5100";
    salaries.Description = "Office Salaries";
    c.add(salaries);
    setting("StubDistributionLines", "1");
    postWeek(1, weekEnd);
    payEveryone();
    auto images = [&] {
        std::vector<std::string> out;
        for (auto r : records()) {
            r.RecordID = 0;
            out.push_back(toImage(r));
        }
        return out;
    };
    build();
    const auto built = images();
    auto& m = checkModule(s);
    ASSERT_EQ(m.stubDistribution.size(), 2u);
    EXPECT_EQ(m.stubDistribution[1].DISTRIBUTION, "Account 5100 (Office Salaries)");
    EXPECT_EQ(m.stubDistribution[0].REGHOURS, d("40"));

    m.stubDistribution.resize(1);
    m.FIRSTCHECK = Decimal(1001);
    CREATEPRCPRINTSAVED(s);
    EXPECT_EQ(images(), built);
    EXPECT_EQ(m.stubDistribution.size(), 1u);
    ui.done();
}

TEST(CheckMicrLine, RoutingNumbersCarryTheirCheckDigitAndTheFieldsKeepTheirOrder)
{
    struct Case {
        const char* routing;
        bool valid;
    } cases[] = {{"121000358", true}, {"123456780", true},  {"121000359", false},
                 {"12345678", false}, {"12345678A", false}, {"", false}};
    for (const auto& k : cases)
        EXPECT_EQ(routingNumberValid(k.routing), k.valid) << k.routing;
    EXPECT_EQ(micrLine("001001", "121000358", "55501234"), "C001001C A121000358A55501234C");
    EXPECT_EQ(micrLine("001001", "", ""), "C001001C AAC");   // no bank record
}

} // namespace
} // namespace tespr
