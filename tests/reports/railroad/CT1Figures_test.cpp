// The CT-1 figures: the line arithmetic of the return over random inputs, the fixed vectors of the
// compensation split and the overpayment, and the year's compensation and liabilities of the year company
// against sums made here with SQL over its posted rows.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/railroad/CT1Figures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace ct1test {

// Takes a count of whole cents, so 12345 becomes 123.45. The tests keep their expected sums in
// integers and convert only to compare.
Decimal cents(long long c) { return div(Decimal(c), Decimal(100), 2); }
// Whole cents at a rate in thousandths of a percent, to the cent, half a cent away from zero.
Decimal atRate(long long c, long long milliPercent)
{
    // At the largest inputs used here, 900,000,000 cents at 20,000, the product is 1.8e13, well
    // inside a long long.
    const long long t = c * milliPercent;   // cents x 1/100000
    // Integer division drops the remainder toward zero, so the half is added with the sign of t.
    // With t = 150,000 the result is 200,000 / 100,000 = 2 cents, and -150,000 gives -2.
    return cents((t >= 0 ? t + 50'000 : t - 50'000) / 100'000);
}

// Rates are percentages, not fractions. The limits are left for each test to set.
CT1Figures withRates()
{
    CT1Figures f;
    f.ssRate = Decimal("6.200");
    f.mcRate = Decimal("1.450");
    f.t2EmployerRate = Decimal("13.100");
    f.t2EmployeeRate = Decimal("4.900");
    return f;
}

// Each expected line is worked out in integer cents, apart from the Decimal arithmetic being
// tested, so a rounding slip in the return shows up as a difference of a cent.
TEST(CT1Lines, EveryLineKeepsTheReturnsArithmeticOverRandomInputs)
{
    // The fixed seed repeats the same rounds on each run with the same standard library, so a
    // failing round number can be run again.
    std::mt19937_64 rng(101);
    // In cents and thousandths of a percent: compensation up to 9,000,000.00, adjustments of
    // either sign up to 50,000.00, rates from 0 to 20.000 %.
    std::uniform_int_distribution<long long> money(0, 900'000'000LL), adj(-5'000'000LL, 5'000'000LL),
        rateMilli(0, 20'000);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CT1Figures f;
        const long long ss = rateMilli(rng), mc = rateMilli(rng), t2r = rateMilli(rng), t2e = rateMilli(rng);
        f.ssRate = div(Decimal(ss), Decimal(1000), 3);
        f.mcRate = div(Decimal(mc), Decimal(1000), 3);
        f.t2EmployerRate = div(Decimal(t2r), Decimal(1000), 3);
        f.t2EmployeeRate = div(Decimal(t2e), Decimal(1000), 3);
        const long long lineRate[10] = {ss, mc, t2r, ss, mc, t2e, ss, mc, ss, mc};
        long long comp[10];
        // The assignment inside the call keeps the same amount as whole cents for the expected
        // side.
        for (int n = 0; n < 10; ++n)
            f.comp[std::size_t(n)] = cents(comp[n] = money(rng));
        const long long sick = adj(rng), fractions = adj(rng) / 1000, other = adj(rng);
        f.line12Sick = cents(sick);
        f.line12Fractions = cents(fractions);
        f.line12Other = cents(other);
        const long long deposits = money(rng) / 4;
        f.totalLiability = cents(deposits);
        ComputeCT1Lines(f);
        Decimal sum;
        for (int n = 0; n < 10; ++n) {
            EXPECT_EQ(f.tax[std::size_t(n)], atRate(comp[n], lineRate[n])) << "line " << n + 1;
            sum = sum + atRate(comp[n], lineRate[n]);
        }
        EXPECT_EQ(f.line11, sum);
        EXPECT_EQ(f.line12Total, cents(sick + fractions + other));
        const Decimal l13 = sum + cents(sick + fractions + other);
        EXPECT_EQ(f.line13, l13);
        // One of balance due and overpayment, never both, neither negative.
        EXPECT_EQ(f.line15, l13 > cents(deposits) ? l13 - cents(deposits) : Decimal(0));
        EXPECT_EQ(f.line16, cents(deposits) > l13 ? cents(deposits) - l13 : Decimal(0));
        EXPECT_GE(f.line15, 0);
        EXPECT_GE(f.line16, 0);
    }
}

TEST(CT1Lines, TheFixedVectorsOfTheReturn)
{
    // 150,000 of wages with 2,000 of sick pay, Tier I limit 128,400, no Medicare limit, Tier II 95,400.
    CT1Figures f = withRates();
    f.ssLimit = Decimal("128400.00");
    f.mcLimit = 0;
    f.t2EmployerLimit = f.t2EmployeeLimit = Decimal("95400.00");
    addEmployeeCompensation(f, Decimal("150000.00"), Decimal("2000.00"));
    const char* expected[10] = {"126400.00", "148000.00", "95400.00", "126400.00", "148000.00",
                                "95400.00",  "2000.00",   "2000.00",  "2000.00",   "2000.00"};
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(f.comp[std::size_t(n)], Decimal(expected[n])) << "line " << n + 1;
    // Wages under every limit are taken whole.
    CT1Figures under = withRates();
    under.ssLimit = Decimal("128400.00");
    addEmployeeCompensation(under, Decimal("50000.00"), Decimal("0"));
    EXPECT_EQ(under.comp[0], Decimal("50000.00"));
    EXPECT_EQ(under.comp[2], Decimal("50000.00"));

    // 2.150 % of 10,000.00 is 215.00.
    CT1Figures r;
    r.t2EmployerRate = Decimal("2.150");
    r.comp[2] = Decimal("10000.00");
    ComputeCT1Lines(r);
    EXPECT_EQ(r.tax[2], Decimal("215.00"));
    EXPECT_EQ(r.line11, Decimal("215.00"));

    // Taxes of 10,000.00 against 10,250.00 of deposits: no balance due, 250.00 overpaid.
    CT1Figures o;
    o.ssRate = Decimal("100.000");
    o.comp[0] = Decimal("10000.00");
    o.totalLiability = Decimal("10250.00");
    ComputeCT1Lines(o);
    EXPECT_EQ(o.line13, Decimal("10000.00"));
    EXPECT_TRUE(o.line15.isZero());
    EXPECT_EQ(o.line16, Decimal("250.00"));
}

TEST(CT1Lines, TheOverpaymentIsAskedOnceAndTheAnswerKept)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    CT1Figures f;
    f.line16 = Decimal("250.00");
    // The answer 2 is the second choice, REFUNDED, which is why the X lands in line16Refund below.
    ui.expectMessage("Overpayment Handling",
                     "There is an overpayment in line 16.  Would you like this |overpayment to be APPLIED to the next "
                     "return or REFUNDED?",
                     2);
    ct1OverpaymentChoice(s, f);
    EXPECT_EQ(f.line16Refund, "X");
    EXPECT_EQ(f.line16Apply, "");
    ct1OverpaymentChoice(s, f);   // answered: nothing asked
    f.line16Refund.clear();
    f.line16 = 0;
    ct1OverpaymentChoice(s, f);   // no overpayment: nothing asked
    ui.done();
}

TEST(CT1Liabilities, ACheckCountsOnceInItsDayMonthAndQuarter)
{
    CT1Figures f;
    // The lists need their rows before a liability is added, since a check is entered in the row
    // of its day and month.
    resetLiabilityLists(f);
    EXPECT_EQ(f.days[1].size(), 29u);   // February always has 29 rows
    EXPECT_EQ(f.days[3].size(), 30u);
    EXPECT_EQ(f.days[11].size(), 31u);
    addCT1Liability(f, Date::fromYmd(2025, 4, 30), Decimal("123.45"));
    // Months, days and quarters all count from zero: April 30 is days[3][29], and April is the
    // first month of quarters[1].
    EXPECT_EQ(f.days[3][29].amount, Decimal("123.45"));
    EXPECT_EQ(f.quarters[1][0].month, "April");
    EXPECT_EQ(f.quarters[1][0].amount, Decimal("123.45"));
    EXPECT_EQ(f.monthTotal[3], Decimal("123.45"));
    EXPECT_EQ(f.quarterTotal[1], Decimal("123.45"));
    // The two schedules' lists each decide the total when edited.
    f.days[3][0].amount = Decimal("10.00");
    // Adds up the day lists again: 123.45 + 10.00 = 133.45 for April and for the total.
    TotalDayLiabilities(f);
    EXPECT_EQ(f.monthTotal[3], Decimal("133.45"));
    EXPECT_EQ(f.totalLiability, Decimal("133.45"));
    EXPECT_EQ(f.quarterTotal[1], Decimal("123.45"));   // the month lists keep theirs
    f.quarters[0][2].amount = Decimal("1.00");
    // Adds up the month lists instead, 123.45 + 1.00 = 124.45. The 10.00 typed into the day list
    // drops out, so the total belongs to whichever schedule was totalled last.
    TotalMonthLiabilities(f);
    EXPECT_EQ(f.totalLiability, Decimal("124.45"));
}

// Typed rows: the posting never leaves a check posted and unpaid in the year company, nor one of the year
// before under the same employee, nor an employee without year figures.
TEST(CT1Liabilities, UnpaidChecksOtherYearsAndEmployeesWithoutYearFiguresCountNowhere)
{
    TestCompany c;
    Session& s = c.session();
    c.add(SYSTEMS{});
    c.add(PREMP{.EmployeeID = 1});
    c.add(PREMP{.EmployeeID = 2});
    c.add(PRPRIOR{.EmployeeID = 1, .EarningsYear = 2025, .YTDFedGrossUser = Decimal("1000.00")});
    // The one check that counts. Its six taxes, 1.00 to 6.00, are all different and add up to
    // 21.00, so one left out would show in the total.
    c.add(PRTRANS{.TransID = 1, .EmployeeID = 1, .Paid = 1, .CheckDate = Date::fromYmd(2025, 4, 30), .SSWithheld = Decimal("1.00"),
                  .SSAccrued = Decimal("2.00"), .MCWithheld = Decimal("3.00"), .MCAccrued = Decimal("4.00"),
                  .T2WITHHELD = Decimal("5.00"), .T2ACCRUED = Decimal("6.00")});
    // This check and the next two each fail one condition: unpaid, dated in 2024, or an employee
    // without a PRPRIOR row. Their amounts differ, so a wrong total tells which one slipped in;
    // 71.00 would be the unpaid one.
    c.add(PRTRANS{.TransID = 2, .EmployeeID = 1, .Paid = 0, .CheckDate = Date::fromYmd(2025, 5, 2), .SSWithheld = Decimal("50.00")});
    c.add(PRTRANS{.TransID = 3, .EmployeeID = 1, .Paid = 1, .CheckDate = Date::fromYmd(2024, 12, 31), .SSWithheld = Decimal("70.00")});
    c.add(PRTRANS{.TransID = 4, .EmployeeID = 2, .Paid = 1, .CheckDate = Date::fromYmd(2025, 6, 6), .SSWithheld = Decimal("90.00")});
    CT1Figures f;
    resetLiabilityLists(f);
    s.buffer<PRLIMITS>().W2YEAR = 2025;
    ct1Header(s, f);
    CollectCT1Figures(s, f);
    EXPECT_EQ(f.totalLiability, Decimal("21.00"));
    EXPECT_EQ(f.days[3][29].amount, Decimal("21.00"));
    EXPECT_EQ(f.comp[0], Decimal("1000.00"));   // no company limits: nothing capped
    // A second collection starts again from nothing.
    CollectCT1Figures(s, f);
    // If the second run added to the first, this would be 42.00.
    EXPECT_EQ(f.totalLiability, Decimal("21.00"));
}

// The year company's compensation and liabilities, by SQL over its posted rows.
TEST(CT1YearCompany, TheFiguresAreTheYearCompanysPostedPay)
{
    TestCompany c(testing::year::copyOfYearCompany());
    Session& s = c.session();
    {
        // The limits and rates are stored in the company record before the figures are collected.
        // The asserts stop the test if that row cannot be read or written, as the sums below
        // assume these limits.
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.SSLIMIT = Decimal("60000.00");
        sys.MCLIMIT = 0;
        sys.T2EMPLRLIMIT = sys.T2EMPLELIMIT = Decimal("40000.00");
        sys.SSRATE = Decimal("6.200");
        sys.MCRATE = Decimal("1.450");
        sys.T2EMPLRRATE = Decimal("13.100");
        sys.T2EMPLERATE = Decimal("4.900");
        ASSERT_EQ(put(sys), err::None);
    }
    testing::CompanyDatabase db(c.folder(), false);
    const std::string y = std::to_string(testing::year::year);
    long long tier1 = 0, medicare = 0, tier2 = 0, sick = 0;
    for (auto& p : db.numbers("SELECT YTDFedGrossUser, YTDSickDollarsUser FROM PRPRIOR WHERE EarningsYear = " + y +
                              " AND EmployeeID IN (SELECT EmployeeID FROM PREMP)")) {
        // Amounts from the query are whole cents, so 60000'00 is 60,000.00. Pay of 70,000.00 with
        // 1,000.00 of sick pay adds 59,000.00 to Tier I, 69,000.00 to Medicare and 40,000.00 to
        // Tier II.
        tier1 += std::min(p[0], 60000'00LL) - p[1];
        medicare += p[0] - p[1];
        tier2 += std::min(p[0], 40000'00LL);
        sick += p[1];
    }
    s.buffer<PRLIMITS>().W2YEAR = static_cast<UShort>(testing::year::year);
    CT1Figures f;
    resetLiabilityLists(f);
    ct1Header(s, f);
    CollectCT1Figures(s, f);
    ComputeCT1Lines(f);
    EXPECT_EQ(f.comp[0], cents(tier1));
    EXPECT_EQ(f.comp[1], cents(medicare));
    EXPECT_EQ(f.comp[2], cents(tier2));
    EXPECT_EQ(f.comp[3], cents(tier1));
    EXPECT_EQ(f.comp[5], cents(tier2));
    EXPECT_EQ(f.comp[6], cents(sick));
    // Medicare has no limit here, so the two lines would be equal if nobody passed 60,000.00 and
    // the cap would go untested.
    EXPECT_LT(f.comp[0], f.comp[1]);   // someone crosses the Tier I limit
    EXPECT_GT(f.tax[0], Decimal(0));

    long long year = 0;
    for (int m = 1; m <= 12; ++m) {
        const Date from = Date::fromYmd(testing::year::year, m, 1);
        // The first day after the month, left out by the < in the queries. December runs to
        // January 1 of the next year.
        const Date to = m == 12 ? Date::fromYmd(testing::year::year + 1, 1, 1) : Date::fromYmd(testing::year::year, m + 1, 1);
        const long long month = db.numbers(
            "SELECT IFNULL(SUM(SSWithheld + SSAccrued + MCWithheld + MCAccrued + T2WITHHELD + T2ACCRUED),0) FROM "
            "PRTRANS WHERE Paid <> 0 AND CheckDate >= " + std::to_string(from.dayNumber()) + " AND CheckDate < " +
            std::to_string(to.dayNumber()) + " AND EmployeeID IN (SELECT EmployeeID FROM PRPRIOR WHERE EarningsYear = " +
            y + ")")[0][0];
        EXPECT_EQ(f.monthTotal[std::size_t(m - 1)], cents(month)) << "month " << m;
        // Month 5 is found at quarters[1][1], the second month of the second quarter.
        EXPECT_EQ(f.quarters[std::size_t((m - 1) / 3)][std::size_t((m - 1) % 3)].amount, cents(month)) << "month " << m;
        // Keeps the comparisons above from passing merely because both sides are zero.
        EXPECT_GT(month, 0) << "month " << m;
        // Every day of the month as SQL sums it.
        for (auto& d : db.numbers("SELECT CheckDate, SUM(SSWithheld + SSAccrued + MCWithheld + MCAccrued + T2WITHHELD "
                                  "+ T2ACCRUED) FROM PRTRANS WHERE Paid <> 0 AND CheckDate >= " +
                                  std::to_string(from.dayNumber()) + " AND CheckDate < " +
                                  std::to_string(to.dayNumber()) + " GROUP BY CheckDate")) {
            // The query returns the date as a day number, which is turned back into a Date to find
            // its row in the month's list.
            const Date day = Date(static_cast<std::int32_t>(d[0]));
            EXPECT_EQ(f.days[std::size_t(m - 1)][std::size_t(day.day() - 1)].amount, cents(d[1]));
        }
        year += month;
    }
    EXPECT_EQ(f.totalLiability, cents(year));
}

} // namespace ct1test
} // namespace tespr
