/*
 * Checks the money arithmetic of a timesheet line: hours times a rate in cents, a rate from an
 * amount and its hours, and one amount spread over regular, overtime and premium hours. The
 * functions work on plain values, so no session is needed. Rates carry ten decimals and money two,
 * so the spread has to put the lost cents back somewhere.
 */
#include <gtest/gtest.h>

#include "time/lines/TimesheetLines.h"

using namespace tespr;

TEST(LineMoney, HoursTimesRealRateRoundHalfAwayFromZeroToCents)
{
    struct Case {
        const char* hours;
        double rate;
        const char* money;
    };
    // 7.5 x 13.333 is 99.9975 and becomes 100.00. 0.1 x 0.05 is exactly half a cent and moves away
    // from zero on either sign.
    for (auto k : {Case{"7.5", 13.333, "100.00"}, Case{"-2.5", 1.001, "-2.50"}, Case{"8", 20.005, "160.04"},
                   Case{"0.1", 0.05, "0.01"}, Case{"-0.1", 0.05, "-0.01"}, Case{"3", 111.1111111111, "333.33"},
                   Case{"40", 22.2222222222, "888.89"}, Case{"0", 25, "0.00"}}) {
        SCOPED_TRACE(std::string(k.hours) + " x " + std::to_string(k.rate));
        EXPECT_EQ(lineMoney(Decimal(k.hours), k.rate), Decimal(k.money));
    }
    EXPECT_EQ(lineRate(Decimal("1000.00"), Decimal(45)), Decimal("22.2222222222"));
    // Zero hours give a rate of zero instead of a division by zero.
    EXPECT_EQ(lineRate(Decimal("1000.00"), Decimal(0)), Decimal(0));
}

TEST(LineMoney, SpreadAmountAddsUpToTheAmount)
{
    struct Case {
        const char *amount, *reg, *ovt, *prem;
        const char *e1, *e2, *e3;
    };
    // Three times 10 hours get 333.33, 333.33 and the remaining 333.34. An amount without hours
    // goes whole to regular.
    for (auto k : {Case{"1000.00", "40", "5", "0", "888.89", "111.11", "0.00"},
                   Case{"1000.00", "10", "10", "10", "333.33", "333.33", "333.34"},
                   Case{"1000.00", "3", "0", "0", "1000.00", "0.00", "0.00"},
                   Case{"500.00", "0", "0", "0", "500.00", "0.00", "0.00"},
                   Case{"100.00", "0", "3", "0", "0.00", "100.00", "0.00"}}) {
        SCOPED_TRACE(std::string(k.amount) + " over " + k.reg + "/" + k.ovt + "/" + k.prem);
        double rate = -1;
        const auto e = spreadLineAmount(Decimal(k.amount), Decimal(k.reg), Decimal(k.ovt), Decimal(k.prem), &rate);
        EXPECT_EQ(e.regular, Decimal(k.e1));
        EXPECT_EQ(e.overtime, Decimal(k.e2));
        EXPECT_EQ(e.premium, Decimal(k.e3));
        EXPECT_EQ(e.regular + e.overtime + e.premium, Decimal(k.amount));
        if (Decimal(k.reg) + Decimal(k.ovt) + Decimal(k.prem) == Decimal(0)) {
            EXPECT_EQ(rate, -1);  // no hours: the rates are left alone
        }
    }
}

TEST(LineMoney, ThreeLinesOfOneSalaryAtTheSpreadRate)
{
    // 1000.00 over three 3-hour lines: the rate to 10 places gives 333.33 a line; the last takes the rest.
    const Decimal rate = lineRate(Decimal("1000.00"), Decimal(9));
    const Decimal each = lineMoney(Decimal(3), rate.toDouble());
    EXPECT_EQ(each, Decimal("333.33"));
    EXPECT_EQ(Decimal("1000.00") - each - each, Decimal("333.34"));
}
