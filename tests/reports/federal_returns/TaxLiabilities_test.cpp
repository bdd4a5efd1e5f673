// The Form 941 liabilities by month and day: filled from the year company's paid checks, each quarter's
// months and days are the sums of its checks' taxes by check date (made here with SQL over PRTRANS); line 1
// counts whoever was paid for the pay period holding the 12th, whatever his pay frequency; the check
// before printing asks, proceeds into line 7 or refuses what line 7 cannot hold; a day is changed in its
// window; and the line amounts keep the form's arithmetic.
#include "reports/federal_returns/TaxLiabilities.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace {

namespace year = testing::year;

Decimal cents(long long c) { return div(Decimal(c), Decimal(100), 2); }

// The quarter's liabilities of every employee with year figures, as the quarter computation walks them;
// the employees counted on line 1.
int quarterOfLiabilities(Session& s, FederalReturnFigures& f, int quarter)
{
    f.ModYear = year::year;
    f.ModQuarter = static_cast<std::uint8_t>(quarter);
    clearLiabilities(f);
    int line1 = 0;
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEEID)) {
        const UShort id = e.EmployeeID;
        Alias<PRPRIOR> p(s);
        p.EmployeeID = id;
        p.EarningsYear = year::year;
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            continue;
        line1 += addEmployeeLiabilities(s, id, f);
    }
    ScheduleBTotals(f);
    return line1;
}

TEST(TaxLiabilities, EachQuartersMonthsAndDaysAreItsChecksTaxesByCheckDate)
{
    TestCompany c(year::copyOfYearCompany());
    testing::CompanyDatabase db(c.folder(), false);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        SCOPED_TRACE("quarter " + std::to_string(quarter));
        FederalReturnFigures f;
        const int line1 = quarterOfLiabilities(c.session(), f, quarter);

        const Date from = Date::fromYmd(year::year, 3 * quarter - 2, 1);
        const Date to = quarter == 4 ? Date::fromYmd(year::year, 12, 31) : Date::fromYmd(year::year, 3 * quarter + 1, 1) + -1;
        std::map<int, Decimal> months;
        std::map<std::pair<int, int>, Decimal> days;
        Decimal quarterTotal;
        for (auto& r : db.numbers("SELECT CheckDate, SUM(Federal + SSWithheld + SSAccrued + MCWithheld + MCAccrued) FROM "
                                  "PRTRANS WHERE Paid <> 0 AND CheckDate BETWEEN " + std::to_string(from.dayNumber()) +
                                  " AND " + std::to_string(to.dayNumber()) + " GROUP BY CheckDate")) {
            const Date d(static_cast<std::int32_t>(r[0]));
            const int month = d.month() - 3 * (quarter - 1);
            months[month] += cents(r[1]);
            days[{month, d.day()}] += cents(r[1]);
            quarterTotal += cents(r[1]);
        }
        ASSERT_EQ(days.size(), std::size_t(year::payDaysPerQuarter));
        EXPECT_EQ(f.Mod941_16_1, months[1]);
        EXPECT_EQ(f.Mod941_16_2, months[2]);
        EXPECT_EQ(f.Mod941_16_3, months[3]);
        for (int m = 1; m <= 3; ++m)
            for (int day = 1; day <= 31; ++day) {
                const auto on = days.find({m, day});
                EXPECT_EQ(f.days[m - 1][day].amount, on == days.end() ? Decimal(0) : on->second)
                    << "month " << m << " day " << day;
            }
        EXPECT_EQ(f.ModABCTotal, quarterTotal);
        EXPECT_EQ(f.ModATotal.value() + f.ModBTotal.value() + f.ModCTotal.value(), quarterTotal);
        EXPECT_GT(quarterTotal, Decimal(0));

        // Line 1: a paid check of the pay period that holds the 12th of the quarter's third month, that
        // period as long as the employee's pay frequency makes it.
        const Date twelfth = Date::fromYmd(year::year, 3 * quarter, 12);
        const long long paidFor12th = db.numbers(
            "SELECT COUNT(DISTINCT t.EmployeeID) FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE "
            "t.Paid <> 0 AND t.PeriodEndDate >= " + std::to_string(twelfth.dayNumber()) + " AND t.PeriodEndDate < " +
            std::to_string(twelfth.dayNumber()) + " + 364 / e.PayPeriods")[0][0];
        EXPECT_EQ(line1, paidFor12th);
        EXPECT_EQ(line1, 4);
    }
}

// The bi-weekly employee is paid on 6 and 20 June, and no period of his ends within a week of 12 June:
// his period ending the 20th holds the 12th, and he counts on line 1 of the second quarter.
TEST(TaxLiabilities, ABiweeklyEmployeePaidForThePeriodOfThe12thCounts)
{
    TestCompany c(year::copyOfYearCompany());
    FederalReturnFigures f;
    f.ModYear = year::year;
    f.ModQuarter = 2;
    EXPECT_TRUE(addEmployeeLiabilities(c.session(), year::biweeklyEmployee, f));
    f.ModQuarter = 1;   // his period ending 14 March
    EXPECT_TRUE(addEmployeeLiabilities(c.session(), year::biweeklyEmployee, f));
}

TEST(TaxLiabilities, ACheckDateGivesItsMonthOfTheQuarterAndItsDay)
{
    const struct {
        Date checkDate;
        int month;
    } cases[] = {
        {Date::fromYmd(2025, 6, 30), 3}, {Date::fromYmd(2025, 7, 31), 1}, {Date::fromYmd(2025, 4, 1), 1},
        {Date::fromYmd(2025, 11, 28), 2}, {Date::fromYmd(2025, 12, 31), 3},
    };
    for (auto& c : cases) {
        FederalReturnFigures f;
        addLiability(f, c.checkDate, Decimal("12.34"));
        ScheduleBTotals(f);
        EXPECT_EQ(liabilityMonth(c.checkDate), c.month);
        EXPECT_EQ(f.days[c.month - 1][c.checkDate.day()].amount, Decimal("12.34"));
        EXPECT_EQ(f.ModABCTotal, Decimal("12.34"));
        const Amount* months[] = {&f.Mod941_16_1, &f.Mod941_16_2, &f.Mod941_16_3};
        EXPECT_EQ(*months[c.month - 1], Decimal("12.34"));
    }
    FederalReturnFigures none;
    ScheduleBTotals(none);
    EXPECT_EQ(scheduleBCaption(none), "ScheduleB - Daily Tax Liability");
    none.days[0][3].amount = Decimal("1234.5");
    ScheduleBTotals(none);
    EXPECT_EQ(scheduleBCaption(none), "ScheduleB - Daily Tax Liability (1,234.50)");
}

// Figures whose line 12 is `line12` (all in line 3) and whose liabilities are `liability`, in month 1 and
// on day 5 of month 1.
FederalReturnFigures owing(char schedule, const char* line12, const char* liability)
{
    FederalReturnFigures f;
    f.DepositSchedule = schedule;
    f.Mod941_3 = Decimal(line12);
    addLiability(f, Date::fromYmd(2025, 4, 5), Decimal(liability));
    ScheduleBTotals(f);
    liabilityView(f);
    return f;
}

// The question of a monthly depositor whose months differ from line 12 by `difference`.
std::string monthlyMismatch(const std::string& difference)
{
    return "The figure in Line 12 must match the total Tax Liability from Line 16. |The situation can be corrected "
           "by modifying Lines 1-11 or changing |liability totals for Months 1-3 in Line 16.||If the difference is "
           "small, it may be due to rounding, and the amount |can be entered in Line 7 Fractions of Cents.||The "
           "program can automatically put the difference of " + difference + " into |Line 7 and proceed with the "
           "printing.|";
}

struct BeforePrint : ::testing::Test {
    BeforePrint() { c.session().setUi(ui); }
    TestCompany c;
    ScriptUi ui;
};

TEST_F(BeforePrint, UnderTwentyFiveHundredOrLessThanMonthlyPrintsWithoutAsking)
{
    for (auto f : {owing('M', "2499.99", "100"), owing('L', "9000", "100")}) {
        EXPECT_TRUE(liabilitiesForPrint(c.session(), f));
        EXPECT_EQ(f.Mod941_7, Decimal(0));
    }
    ui.done();
}

TEST_F(BeforePrint, AMonthlyDifferenceIsAskedAndCancelLeavesTheFigures)
{
    FederalReturnFigures f = owing('M', "2500", "2500.02");
    ui.expectMessage("Totals Do Not Match", monthlyMismatch("$0.02"), 1);
    EXPECT_FALSE(liabilitiesForPrint(c.session(), f));
    EXPECT_EQ(f.Mod941_7, Decimal(0));
    EXPECT_EQ(f.Mod941_12, Decimal(2500));
    EXPECT_EQ(f.Mod941_16_1, Decimal("2500.02"));
    ui.done();
}

TEST_F(BeforePrint, ProceedPutsTheDifferenceIntoLine7AndASemiweeklyReturnKeepsOnlyScheduleB)
{
    FederalReturnFigures f = owing('S', "10000", "10000.03");
    ui.expectMessage("Totals Do Not Match",
                     "The figure in Line 12 must match the total of all tax liabilities on the|Schedule B. The "
                     "situation can be corrected by modifying Lines 1-11|or changing individual liability amounts "
                     "on the Schedule B.||If the difference is small, it may be due to rounding, and the amount "
                     "|can be entered in Line 7 Fractions of Cents.||The program can automatically put the "
                     "difference of $0.03 into |Line 7 and proceed with the printing.|",
                     2);
    EXPECT_TRUE(liabilitiesForPrint(c.session(), f));
    EXPECT_EQ(f.Mod941_7, Decimal("0.03"));
    EXPECT_EQ(f.Mod941_12, Decimal("10000.03"));
    EXPECT_EQ(f.ModABCTotal, Decimal("10000.03"));
    EXPECT_EQ(f.Mod941_16_1, Decimal(0));
    EXPECT_EQ(f.Mod941_16T, Decimal(0));
    ui.done();
}

TEST_F(BeforePrint, ADifferenceLine7CannotHoldIsRefused)
{
    FederalReturnFigures f = owing('M', "5000", "6000.50");
    f.Mod941_7 = Decimal("-0.40");
    Form941LineAmounts(f);
    ui.expectMessage("Totals Do Not Match", monthlyMismatch("$1,000.90"), 2);
    ui.expectMessage("Line 7 Too Large",
                     "Line 7 can hold at most 999.99 either way, and the difference of $1,000.90 would make it "
                     "$1,000.50.||Correct Lines 1-11 or the tax liabilities, then print again.");
    const Decimal line12 = f.Mod941_12.value();
    EXPECT_FALSE(liabilitiesForPrint(c.session(), f));
    EXPECT_EQ(f.Mod941_7, Decimal("-0.40"));
    EXPECT_EQ(f.Mod941_12, line12);
    EXPECT_EQ(f.Mod941_16_1, Decimal("6000.50"));
    ui.done();
}

TEST_F(BeforePrint, ChangingADayChangesItsTotalsAndTheBalance)
{
    FederalReturnFigures f = owing('S', "300", "100");
    f.Mod941_13a = Decimal(250);
    Form941LineAmounts(f);
    ASSERT_EQ(f.Mod941_14, Decimal(50));
    ui.on("EditDailyTax").type("?MODTAXAMOUNT", "123.45").press("?OK");
    changeDay(c.session(), f, 2, 15);
    ui.done();
    EXPECT_EQ(f.days[1][15].amount, Decimal("123.45"));
    EXPECT_EQ(f.ModBTotal, Decimal("123.45"));
    EXPECT_EQ(f.ModABCTotal, Decimal("223.45"));
    EXPECT_EQ(f.Mod941_14, Decimal(50));   // the balance is line 12 against the deposits, not the days

    // The window has no cancel: closing it keeps what was typed.
    ui.on("EditDailyTax").type("?MODTAXAMOUNT", "7.5").close();
    changeDay(c.session(), f, 1, 5);
    ui.done();
    EXPECT_EQ(f.days[0][5].amount, Decimal("7.5"));
    EXPECT_EQ(f.ModABCTotal, Decimal("130.95"));
}

// The line amounts over random lines, checked against the form's own arithmetic.
TEST(Form941LineAmounts, EveryLineKeepsTheFormsArithmetic)
{
    std::mt19937 random(941);
    auto amount = [&](long long most) {
        return div(Decimal(std::uniform_int_distribution<long long>(-most, most)(random)), Decimal(100), 2);
    };
    auto cent = [](const Decimal& d) { return d.round(2); };
    for (int i = 0; i < 500; ++i) {
        FederalReturnFigures f;
        f.Mod941_3 = amount(5'000'000'00);
        f.Mod941_5a1 = amount(9'000'000'00);
        f.Mod941_5ai1 = amount(100'000'00);
        f.Mod941_5aii1 = amount(100'000'00);
        f.Mod941_5b1 = amount(100'000'00);
        f.Mod941_5c1 = amount(9'000'000'00);
        f.Mod941_5d1 = amount(9'000'000'00);
        f.Mod941_5f = amount(10'000'00);
        f.Mod941_7 = amount(999'99);
        f.Mod941_8 = amount(10'000'00);
        f.Mod941_9 = amount(10'000'00);
        f.Mod941_11a = amount(10'000'00);
        f.Mod941_11b = amount(10'000'00);
        f.Mod941_11c = amount(10'000'00);
        f.Mod941_13a = amount(5'000'000'00);
        f.Mod941_13b = amount(10'000'00);
        f.Mod941_13c = amount(10'000'00);
        f.Mod941_13d = amount(10'000'00);
        f.Mod941_13f = amount(10'000'00);
        f.Mod941_16_1 = amount(1'000'000'00);
        f.Mod941_16_2 = amount(1'000'000'00);
        f.Mod941_16_3 = amount(1'000'000'00);
        Form941LineAmounts(f);
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(f.Mod941_5a2, cent(f.Mod941_5a1.value() * Decimal("0.124")));
        EXPECT_EQ(f.Mod941_5ai2, cent(f.Mod941_5ai1.value() * Decimal("0.062")));
        EXPECT_EQ(f.Mod941_5aii2, cent(f.Mod941_5aii1.value() * Decimal("0.062")));
        EXPECT_EQ(f.Mod941_5b2, cent(f.Mod941_5b1.value() * Decimal("0.124")));
        EXPECT_EQ(f.Mod941_5c2, cent(f.Mod941_5c1.value() * Decimal("0.029")));
        EXPECT_EQ(f.Mod941_5d2, cent(f.Mod941_5d1.value() * Decimal("0.009")));
        EXPECT_EQ(f.Mod941_5e, f.Mod941_5a2.value() + f.Mod941_5ai2.value() + f.Mod941_5aii2.value() +
                                   f.Mod941_5b2.value() + f.Mod941_5c2.value() + f.Mod941_5d2.value());
        EXPECT_EQ(f.Mod941_6, f.Mod941_3.value() + f.Mod941_5e.value() + f.Mod941_5f.value());
        EXPECT_EQ(f.Mod941_10, f.Mod941_6.value() + f.Mod941_7.value() + f.Mod941_8.value() + f.Mod941_9.value());
        EXPECT_EQ(f.Mod941_12, f.Mod941_10.value() - (f.Mod941_11a.value() + f.Mod941_11b.value() + f.Mod941_11c.value()));
        EXPECT_EQ(f.Mod941_13g, f.Mod941_13a.value() + f.Mod941_13b.value() + f.Mod941_13c.value() +
                                    f.Mod941_13d.value() - f.Mod941_13f.value());
        EXPECT_EQ(f.Mod941_16T, f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value());
        // One of the balance and the overpayment, never both, and line 12 = 13g + 14 − 15.
        EXPECT_TRUE(f.Mod941_14.isZero() || f.Mod941_15.isZero());
        EXPECT_GE(f.Mod941_14, Decimal(0));
        EXPECT_GE(f.Mod941_15, Decimal(0));
        EXPECT_EQ(f.Mod941_12, f.Mod941_13g.value() + f.Mod941_14.value() - f.Mod941_15.value());
    }
    FederalReturnFigures f;
    f.Mod941_5a1 = Decimal("100.05");
    Form941LineAmounts(f);
    EXPECT_EQ(f.Mod941_5a2, Decimal("12.41"));
}

} // namespace
} // namespace tespr
