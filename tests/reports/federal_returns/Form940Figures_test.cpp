// Form 940 worked out from the pay: the dependent lines follow the form's own arithmetic for any inputs;
// the year's figures agree with sums made by SQL over the year company's posted pay; the wage base is taken
// quarter by quarter as the form's instructions take it; a line 17 that misses line 12 is warned of; the
// form's exempt payments and taxable wages agree with the check the real posting figured.
#include "reports/federal_returns/Form940Figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/suite/posting/PayFixture.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace {

namespace year = testing::year;

Decimal cents940(long long c) { return Decimal::fromParts(c, 2); }

// x * rate / 1000 to the cent, half a cent away from zero, in whole numbers: the form's "x .006" worked
// without the library's decimals.
long long timesPerMille(long long c, long long perMille)
{
    const long long p = c * perMille;
    return p >= 0 ? (p + 500) / 1000 : -((-p + 500) / 1000);
}

// Lines 6 to 17 from random lines 3, 4, 5, 9, 10, 13, 16a-16d and a Schedule A total, checked against the
// form's instructions worked in cents.
TEST(Form940Lines, DependentLinesFollowTheFormsArithmeticForAnyInputs)
{
    std::mt19937_64 rng(940);
    std::uniform_int_distribution<long long> amount(-50'000'00, 900'000'000'00);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int i = 0; i < 500; ++i) {
        // Now and then equal or zero inputs, where lines 14 and 15 change places.
        auto draw = [&] { return pick(rng) == 0 ? 0 : amount(rng); };
        const long long l3 = draw(), l4 = draw(), l5 = draw(), l9 = draw(), l10 = draw(), cr = draw();
        const long long q[4] = {draw(), draw(), draw(), draw()};
        Form940Figures f;
        f.TotalPayments = cents940(l3);
        f.ExemptPayments = cents940(l4);
        f.PaymentsOver7000 = cents940(l5);
        f.Part3_9 = cents940(l9);
        f.Part3_10 = cents940(l10);
        f.TotalCreditReduction = cents940(cr);
        f.Q1Liability = cents940(q[0]);
        f.Q2Liability = cents940(q[1]);
        f.Q3Liability = cents940(q[2]);
        f.Q4Liability = cents940(q[3]);
        const long long l6 = l4 + l5, l7 = l3 - l6, l8 = timesPerMille(l7, 6), l12 = l8 + l9 + l10 + cr;
        const long long l13 = pick(rng) == 1 ? l12 : draw();
        f.TotalFUTADeposited = cents940(l13);
        const bool overpaid = RecomputeForm940Lines(f);
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(f.TotalExempt, cents940(l6));
        EXPECT_EQ(f.TotalTaxable, cents940(l7));
        EXPECT_EQ(f.GrossFUTA, cents940(l8));
        EXPECT_EQ(f.Part3_11, cents940(cr));
        EXPECT_EQ(f.TotalFUTATax, cents940(l12));
        EXPECT_EQ(f.BalanceDue, cents940(l12 > l13 ? l12 - l13 : 0));
        EXPECT_EQ(f.Overpayment, cents940(l13 > l12 ? l13 - l12 : 0));
        EXPECT_EQ(overpaid, l13 > l12);
        EXPECT_EQ(f.TotalLiability, cents940(q[0] + q[1] + q[2] + q[3]));
    }
}

TEST(Form940Lines, Line17ThatMissesLine12AboveFiveHundredIsWarnedOf)
{
    struct Case {
        long long line12, q1, q4;
        bool warned;
    } cases[] = {
        {600'00, 300'00, 300'00, false},   // equal
        {600'00, 300'00, 299'99, true},    // a cent short
        {500'00, 100'00, 0, false},        // not above 500: Part 5 is not asked for
        {500'01, 0, 0, true},              // above 500 with no liabilities at all
    };
    for (auto& c : cases) {
        Form940Figures f;
        f.TotalPayments = cents940(c.line12 * 1000 / 6);
        f.Part3_10 = cents940(c.line12) - Amount(cents940(c.line12 * 1000 / 6) * Decimal("0.006")).value();
        f.Q1Liability = cents940(c.q1);
        f.Q4Liability = cents940(c.q4);
        RecomputeForm940Lines(f);
        ASSERT_EQ(f.TotalFUTATax, cents940(c.line12));
        const auto warning = form940LiabilityWarning(f);
        EXPECT_EQ(warning.has_value(), c.warned) << c.line12 << " " << c.q1 << " " << c.q4;
        if (warning) {
            EXPECT_NE(warning->find("must equal line 12"), std::string::npos);
        }
    }
}

TEST(Form940Lines, TheIrsAddressFollowsTheStateAndThePayment)
{
    EXPECT_EQ(Form940IrsAddress("ny", false).line3, "Cincinnati, OH 45999-0046");
    EXPECT_EQ(Form940IrsAddress("NY", true).line2, "P.O. Box 804521");
    EXPECT_EQ(Form940IrsAddress("NY", true).zip, "45280-4521");
    EXPECT_EQ(Form940IrsAddress("OR", false).line3, "Ogden, UT 84201-0046");
    EXPECT_EQ(Form940IrsAddress("", true).line3, "Hartford, CT 06176-7940");
    EXPECT_EQ(Form940IrsAddress("CA", true).line2, "PO Box 37940");
}

// A small company typed by hand: the wage-base cases below (a negative quarter, a base met exactly, the
// 2011 rates, a Virgin Islands credit reduction) are not in the year company's pay.
struct HandCompany : ::testing::Test {
    // Periods numbered by year and month (2501 for January 2025), dated on the first of the month.
    TestCompany c;
    Session& s = c.session();
    std::int32_t nextTrans = 1;

    void SetUp() override
    {
        for (int y : {2011, 2025})
            for (int m = 1; m <= 12; ++m)
                c.add(GLFISCAL{.FiscalPeriod = UShort((y - 2000) * 100 + m), .StartDate = Date::fromYmd(y, m, 1),
                               .EndDate = Date::fromYmd(y, m, 28)});
    }
    void employee(std::uint16_t id, int y, const std::array<long long, 4>& quarterGross, long long nonFuta = 0)
    {
        c.add(PREMP{.EmployeeID = id, .LastName = "Emp" + std::to_string(id)});
        long long total = 0;
        for (auto g : quarterGross)
            total += g;
        c.add(PRPRIOR{.EmployeeID = id, .EarningsYear = UShort(y), .Q1FedGrossUser = cents940(quarterGross[0]),
                      .Q2FedGrossUser = cents940(quarterGross[1]), .Q3FedGrossUser = cents940(quarterGross[2]),
                      .Q4FedGrossUser = cents940(quarterGross[3]), .YTDFedGrossUser = cents940(total),
                      .YTDNonFUTAUser = cents940(nonFuta)});
    }
    void check(std::uint16_t id, Date date, long long futa, const std::map<std::string, long long>& wagesByState)
    {
        const std::int32_t t = nextTrans++;
        c.add(PRTRANS{.TransID = t, .EmployeeID = id, .Paid = 1,
                      .FPPaid = UShort((date.year() - 2000) * 100 + date.month()), .CheckDate = date,
                      .FedUnemp = cents940(futa)});
        for (auto& [state, wages] : wagesByState)
            c.add(PRDETAIL{.TransID = t, .EmployeeID = id, .UnempState = state, .FUTAWages = cents940(wages)});
    }
    Form940Figures compute(int y, long long base = 7000'00)
    {
        Form940Figures f;
        f.NumericCalendarYear = UShort(y);
        ComputeFutaFigures(s, f, cents940(base));
        return f;
    }
};

TEST(Form940WageBase, TheWageBaseIsTakenQuarterByQuarter)
{
    struct Case {
        std::array<long long, 4> gross;
        std::array<long long, 4> taxable;
        long long over;
    } cases[] = {
        {{5000'00, 4000'00, 3000'00, 1000'00}, {5000'00, 2000'00, 0, 0}, 6000'00},
        {{-100'00, 7500'00, 0, 0}, {-100'00, 7100'00, 0, 0}, 400'00},
        {{7000'00, 0, 0, 0}, {7000'00, 0, 0, 0}, 0},      // the base met exactly adds nothing to line 5
        {{1000'00, 1000'00, 0, 0}, {1000'00, 1000'00, 0, 0}, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        TestCompany co;
        for (int m = 1; m <= 12; ++m)
            co.add(GLFISCAL{.FiscalPeriod = UShort(2500 + m), .StartDate = Date::fromYmd(2025, m, 1)});
        long long total = 0;
        for (auto g : cases[i].gross)
            total += g;
        co.add(PREMP{.EmployeeID = 1, .LastName = "One"});
        co.add(PRPRIOR{.EmployeeID = 1, .EarningsYear = 2025, .Q1FedGrossUser = cents940(cases[i].gross[0]),
                       .Q2FedGrossUser = cents940(cases[i].gross[1]), .Q3FedGrossUser = cents940(cases[i].gross[2]),
                       .Q4FedGrossUser = cents940(cases[i].gross[3]), .YTDFedGrossUser = cents940(total)});
        Form940Figures f;
        f.NumericCalendarYear = 2025;
        ComputeFutaFigures(co.session(), f, cents940(7000'00));
        EXPECT_EQ(f.PaymentsOver7000, cents940(cases[i].over));
        const Amount* q[4] = {&f.Q1Liability, &f.Q2Liability, &f.Q3Liability, &f.Q4Liability};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(*q[k], cents940(timesPerMille(cases[i].taxable[k], 6))) << "quarter " << k + 1;
        EXPECT_EQ(f.TotalTaxableB, cents940(cases[i].taxable[0] + cases[i].taxable[1]));
        EXPECT_EQ(f.TotalTaxableD, cents940(cases[i].taxable[2] + cases[i].taxable[3]));
    }
}

TEST_F(HandCompany, StatesTakeTheirWagesByQuarterAndTheVirginIslandsTheirCreditReduction)
{
    employee(1, 2025, {0, 0, 1000'00, 0});
    employee(2, 2025, {500'00, 0, 0, 0});
    check(1, Date::fromYmd(2025, 8, 1), 6'00, {{"VI", 1000'00}});
    check(2, Date::fromYmd(2025, 2, 7), 3'00, {{"CA", 300'00}, {"or", 200'00}, {"ZZ", 50'00}});
    check(2, Date::fromYmd(2024, 12, 27), 99'00, {{"CA", 999'00}});   // paid in no period of the year
    Form940Figures f = compute(2025);

    const auto& vi = f.states.back();
    EXPECT_EQ(vi.RQSTATEID.view(), "VI");
    EXPECT_EQ(vi.RQTAXABLEWAGES, cents940(1000'00));
    EXPECT_EQ(vi.RQQAMOUNT[2], cents940(1000'00));
    EXPECT_EQ(vi.RQREDUCTIONAMOUNT, cents940(21'00));
    EXPECT_EQ(vi.RQTAGGED, 1);
    // Rate zero: tagged, but no wages and no credit reduction.
    const auto& ca = f.states[4];
    ASSERT_EQ(ca.RQSTATEID.view(), "CA");
    EXPECT_EQ(ca.RQTAGGED, 1);
    EXPECT_EQ(ca.RQTAGGEDICON, 2);
    EXPECT_EQ(ca.RQTAXABLEWAGES, cents940(0));
    EXPECT_EQ(f.states[37].RQSTATEID.view(), "OR");
    EXPECT_EQ(f.states[37].RQTAGGED, 1);
    EXPECT_EQ(f.states[0].RQTAGGED, 0);

    EXPECT_EQ(f.TotalCreditReduction, cents940(21'00));
    EXPECT_EQ(f.Part3_11, cents940(21'00));
    EXPECT_EQ(f.TotalFUTADeposited, cents940(9'00));   // the check of the year before counts for nothing
    // 16c = 1000 x 0.006 + 21.00 of the Virgin Islands' third quarter.
    EXPECT_EQ(f.Q3Liability, cents940(6'00 + 21'00));
    EXPECT_EQ(f.Q1Liability, cents940(3'00));
    EXPECT_EQ(f.TotalLiability, cents940(30'00));
    EXPECT_EQ(f.TotalFUTATax, cents940(9'00 + 21'00));
}

TEST_F(HandCompany, Year2011HasItsOwnRatesAndNoCreditReductionInTheQuarters)
{
    employee(1, 2011, {1000'00, 1000'00, 1000'00, 1000'00});
    check(1, Date::fromYmd(2011, 8, 5), 0, {{"VI", 1000'00}});
    Form940Figures f = compute(2011);
    EXPECT_EQ(f.Q1Liability, cents940(8'00));
    EXPECT_EQ(f.Q2Liability, cents940(8'00));
    EXPECT_EQ(f.Q3Liability, cents940(6'00));
    EXPECT_EQ(f.Q4Liability, cents940(6'00));
    EXPECT_EQ(f.GrossFUTA, cents940(24'00));   // line 8 is still line 7 x .006
    EXPECT_EQ(f.Part3_11, cents940(21'00));
}

TEST_F(HandCompany, ExemptDeductionsAndTaxedAccrualsMoveTheFutaWages)
{
    employee(1, 2025, {6000'00, 2000'00, 0, 0});
    employee(2, 2025, {100'00, 0, 0, 0});   // his deduction has no year figures: nothing of it counts
    c.add(PRDED{.DEDNUMBER = 5, .EXEMPTFEDUNEMP = 1, .ACCRUAL = 0});
    c.add(PRDED{.DEDNUMBER = 6, .EXEMPTFEDUNEMP = 0, .ACCRUAL = 1});
    c.add(PRDED{.DEDNUMBER = 7, .EXEMPTFEDUNEMP = 1, .ACCRUAL = 1});   // counts for nothing
    for (UShort d : {5, 6, 7})
        c.add(PREMPD{.EmployeeID = 1, .DedNumber = d});
    c.add(PREMPD{.EmployeeID = 2, .DedNumber = 5});
    c.add(PRPRIORD{.EmployeeID = 1, .EARNINGSYEAR = 2025, .DedNumber = 5, .QUARTER1USER = cents940(1000'00),
                   .YEARUSER = cents940(1000'00)});
    c.add(PRPRIORD{.EmployeeID = 1, .EARNINGSYEAR = 2025, .DedNumber = 6, .MATCHQUARTER2USER = cents940(300'00),
                   .MATCHYEARUSER = cents940(300'00)});
    c.add(PRPRIORD{.EmployeeID = 1, .EARNINGSYEAR = 2025, .DedNumber = 7, .QUARTER1USER = cents940(50'00),
                   .YEARUSER = cents940(50'00), .MATCHYEARUSER = cents940(50'00)});
    Form940Figures f = compute(2025);
    EXPECT_EQ(f.TotalPayments, cents940(8000'00 + 100'00 + 300'00));
    EXPECT_EQ(f.ExemptPayments, cents940(1000'00));
    // Quarter 1: 6000 - 1000 = 5000; quarter 2: 2000 + 300 = 2300, of which 2000 is left of the base.
    EXPECT_EQ(f.Q1Liability, cents940(timesPerMille(5000'00 + 100'00, 6)));
    EXPECT_EQ(f.Q2Liability, cents940(timesPerMille(2000'00, 6)));
}

// A week of pay posted and paid by the real posting with two section 125 plans, one marked exempt from
// FUTA and one not: line 4 holds the marked one only, and lines 3 to 7 agree with what the posting charged
// FUTA on, the check's FUTA wages and FUTA accrual.
TEST(Form940Posted, ASection125PlanIsExemptOnlyWhenMarkedAndTheFormAgreesWithTheCheck)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    c.clock().set(Date::fromYmd(2026, 1, 12), Time::fromHms(9, 0, 0));
    testing::openJanuary(c, [](SYSTEMS& sys) { sys.PRChecking = "1000"; });
    {
        Alias<GLFISCAL> p(s);
        p.FiscalPeriod = 1;
        ASSERT_EQ(get(p, GLF::KEYFISCALPERIODUP), err::None);
        p.StartDate = Date::fromYmd(2026, 1, 1);
        ASSERT_EQ(put(p), err::None);
    }
    testing::addWeeklyWorker(c, 1);
    testing::addEmployeeDeduction(c, 2, "Flat Amount", 25, true);
    testing::addEmployeeDeduction(c, 3, "Flat Amount", 40, true, false);
    PRBATCH b{};
    b.BatchID = 1;
    c.add(b);
    const Date end = Date::fromYmd(2026, 1, 10);
    testing::addOneLineSheet(c, 1, 11, end, "40", 25);
    postingGlobals(s).TAGQUE = {1};
    payrollGlobals(s).POSTTYPE = 1;
    POSTINGCONTROL(s);
    ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99);
    {
        Transaction run(*s.database());
        ASSERT_EQ(run.begin(checkRunFiles()), err::None);
        Alias<PRTRANS> t(s);
        t.TransID = 1;
        ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
        t.Paid = 2;
        t.CheckNo = "3001";
        t.CheckDate = end;
        ASSERT_EQ(put(t), err::None);
        ASSERT_EQ(testing::postStampedChecks(s, run), 99);
    }

    Form940Figures f;
    f.NumericCalendarYear = 2026;
    ComputeFutaFigures(s, f, cents940(7000'00));
    const auto& db = c.folder();
    const std::string paid = " FROM PRTRANS WHERE Paid = 1";
    ASSERT_EQ(sqlAmount(db, "SELECT SUM(AMOUNT) FROM PRTDED"), cents940(65'00));
    EXPECT_EQ(f.TotalPayments, sqlAmount(db, "SELECT SUM(GrossPay - NonTaxPay)" + paid));
    EXPECT_EQ(f.ExemptPayments, sqlAmount(db, "SELECT SUM(AMOUNT) FROM PRTDED WHERE DedNumber = 2"));
    EXPECT_EQ(f.ExemptPayments, cents940(25'00));
    EXPECT_EQ(f.PaymentsOver7000, cents940(0));
    EXPECT_EQ(f.TotalExempt, f.ExemptPayments);
    EXPECT_EQ(f.TotalTaxable, sqlAmount(db, "SELECT SUM(FUTAWages)" + paid));
    EXPECT_EQ(f.TotalTaxable, cents940(975'00));
    EXPECT_EQ(f.GrossFUTA, sqlAmount(db, "SELECT SUM(FedUnemp)" + paid));
    EXPECT_EQ(f.TotalFUTADeposited, f.GrossFUTA);
}

// The year company's 2025 worked out, against sums SQL makes over its posted rows.
TEST(Form940YearCompany, TheYearsFiguresAreThePostedPaysSums)
{
    TestCompany c(year::copyOfYearCompany());
    Session& s = c.session();
    const auto& db = c.folder();
    const Decimal base = sqlAmount(db, "SELECT FEDUNEMPLIMIT FROM SYSTEMS LIMIT 1");
    ASSERT_EQ(base, cents940(year::futaBaseCents));

    Form940Figures f;
    f.NumericCalendarYear = year::year;
    ComputeFutaFigures(s, f, base);

    const std::string ofYear = " WHERE EarningsYear = " + std::to_string(year::year);
    EXPECT_EQ(f.TotalPayments, sqlAmount(db, "SELECT SUM(YTDFedGrossUser) FROM PRPRIOR" + ofYear));
    // Each employee's FUTA gross above the $7,000 base.
    EXPECT_EQ(f.PaymentsOver7000,
              sqlAmount(db, "SELECT SUM(MAX(YTDFedGrossUser - YTDNonFUTAUser - " + std::to_string(year::futaBaseCents) +
                                ", 0)) FROM PRPRIOR" + ofYear));
    EXPECT_TRUE(f.PaymentsOver7000 > cents940(0));

    // The checks paid in the year's fiscal periods.
    const std::string periods = "(SELECT FiscalPeriod FROM GLFISCAL WHERE StartDate BETWEEN " +
                                std::to_string(Date::fromYmd(year::year, 1, 1).dayNumber()) + " AND " +
                                std::to_string(Date::fromYmd(year::year, 12, 31).dayNumber()) + ")";
    EXPECT_EQ(f.TotalFUTADeposited, sqlAmount(db, "SELECT SUM(FedUnemp) FROM PRTRANS WHERE FPPaid IN " + periods));
    EXPECT_TRUE(f.TotalFUTADeposited > cents940(0));

    // FUTA wages per state and quarter from the checks' distribution lines.
    for (auto& r : sqlRows(db, "SELECT UPPER(d.UnempState), (CAST(strftime('%m', '1800-12-28', '+' || t.CheckDate || "
                               "' days') AS INTEGER) + 2) / 3, SUM(d.FUTAWages) FROM PRDETAIL d JOIN PRTRANS t ON "
                               "t.TransID = d.TransID WHERE t.FPPaid IN " + periods + " GROUP BY 1, 2")) {
        SCOPED_TRACE(r[0] + " quarter " + r[1]);
        const CreditReductionRow* row = nullptr;
        for (auto& st : f.states)
            if (st.RQSTATEID.view() == r[0])
                row = &st;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->RQTAGGED, 1);
        // Rate zero in every state the company pays in: the rows show no wages.
        EXPECT_EQ(row->RQQAMOUNT[std::size_t(std::stoi(r[1]) - 1)], cents940(0));
    }
    EXPECT_EQ(f.TotalCreditReduction, cents940(0));

    // Each employee's FUTA wages taken up to the $7,000 base: quarter by quarter they are the posted FUTA
    // wages of the checks, which the posting cut at the base.
    const Amount* q[4] = {&f.Q1Liability, &f.Q2Liability, &f.Q3Liability, &f.Q4Liability};
    Decimal taxable;
    for (int k = 1; k <= 4; ++k) {
        const std::string quarter = " AND t.CheckDate BETWEEN " +
                                    std::to_string(Date::fromYmd(year::year, 3 * k - 2, 1).dayNumber()) + " AND " +
                                    std::to_string((k == 4 ? Date::fromYmd(year::year + 1, 1, 1)
                                                           : Date::fromYmd(year::year, 3 * k + 1, 1)).dayNumber() - 1);
        const Decimal wages = sqlAmount(db, "SELECT SUM(d.FUTAWages) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = "
                                            "d.TransID WHERE t.FPPaid IN " + periods + quarter);
        taxable += wages;
        EXPECT_EQ(*q[k - 1], Amount(wages * Decimal("0.006"))) << "quarter " << k;
    }
    EXPECT_EQ(f.TotalTaxable, taxable);
    EXPECT_EQ(f.TotalTaxableB.value() + f.TotalTaxableD.value(), taxable);
    // Line 7 is each employee's FUTA gross up to the base, summed.
    EXPECT_EQ(taxable, sqlAmount(db, "SELECT SUM(MIN(YTDFedGrossUser - YTDNonFUTAUser, " +
                                         std::to_string(year::futaBaseCents) + ")) FROM PRPRIOR" + ofYear));
}

} // namespace
} // namespace tespr
