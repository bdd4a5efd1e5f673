/*
 * Checks Decimal as exact base-ten arithmetic, mostly by comparing printed text, which shows
 * digits a double would lose. Values run from parsing through rounding, the operators and
 * comparison up to the widest mantissas. There the rule is that places may be rounded off to make
 * room, but integer digits never are: when those do not fit, the operation throws.
 */
#include "platform/runtime/Decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tespr;

TEST(Decimal, ParsesAndPrintsThePlainForm)
{
    // Printing drops trailing zeros and the plus sign, adds a zero before a bare point, and shows
    // no negative zero.
    struct Case { const char* in; const char* out; } cases[] = {
        {"6.20", "6.2"}, {"137700.00", "137700"}, {"-0.05", "-0.05"}, {" 12 ", "12"}, {"+7", "7"},
        {"0.0000000000000001", "0.0000000000000001"}, {"1234567890123456789012345678901", "1234567890123456789012345678901"},
        {".5", "0.5"}, {"-0", "0"},
        // Either side of the mantissas that need more than 64 bits, the digits of the low part kept.
        {"9999999999999999999", "9999999999999999999"}, {"10000000000000000000", "10000000000000000000"},
        {"-1000000000000000000.05", "-1000000000000000000.05"}, {"100000000000000000000.000007", "100000000000000000000.000007"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Decimal(c.in).toString(), c.out) << c.in;
    // The long one has 32 digits, one more than the longest accepted above. Exponents are not read
    // either.
    for (const char* bad : {"", "abc", "1.2.3", "--1", "12345678901234567890123456789012", "1e5"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    // The discarded part is judged in one step: 1.4999 gives 1, where rounding place by place
    // would reach 1.5 and then 2. 99.995 rounds to 100.00 and prints as 100.
    struct Case { const char* in; int places; const char* out; } cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.5", 0, "1"}, {"-0.5", 0, "-1"},
        {"1.4999", 0, "1"}, {"99.995", 2, "100"}, {"7", 2, "7"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Decimal(c.in).round(c.places).toString(), c.out) << c.in;
    EXPECT_EQ(Decimal("-2.349").truncate(2).toString(), "-2.34");
    // Storing into a Dec rounds to its own places, so 10.005 becomes 10.01 here without a call to
    // round.
    Dec<15, 2> stored = Decimal("10.005");
    EXPECT_EQ(stored.value().places(), 2);
    EXPECT_EQ(stored.toString(), "10.01");
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ((Decimal("0.1") + Decimal("0.2")).toString(), "0.3");
    EXPECT_EQ((Decimal("1000000.01") - Decimal("0.02")).toString(), "999999.99");
    EXPECT_EQ((Decimal("40") * Decimal("23.175")).toString(), "927");
    EXPECT_EQ((Decimal("1.5") * Decimal("-1.5")).toString(), "-2.25");
    EXPECT_EQ(div(Decimal(10), Decimal(3), 2).toString(), "3.33");
    EXPECT_EQ(div(Decimal(20), Decimal(3), 2).toString(), "6.67");
    // The quotient -6.666... rounds away from zero, just as its positive twin does.
    EXPECT_EQ(div(Decimal(-20), Decimal(3), 2).toString(), "-6.67");
    EXPECT_EQ(div(Decimal("1.00"), Decimal("0.08"), 4).toString(), "12.5");
    // The operator gives sixteen places, where div takes the number of places from its caller.
    EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), "0.3333333333333333");
    EXPECT_EQ((Decimal("7.5") % Decimal(2)).toString(), "1.5");
    EXPECT_THROW(div(Decimal(1), Decimal(0), 2), std::domain_error);
    // Wide operands keep their integer digits and round off places past sixteen.
    Decimal big("123456789012345.1234567890123456");
    EXPECT_EQ((big * Decimal("1.0000000000000001")).round(2).toString(), "123456789012345.12");
}

// Division by a power of ten moves the point; it must give what the long division gives, to the last place
// and through the edge of what fits.
TEST(Decimal, DivisionByAPowerOfTenIsTheLongDivisionsValue)
{
    const Decimal huge = *Decimal::parse("123456789012345678901.23");
    for (const char* a : {"0", "1.23", "-7", "4.5", "123456789.123456", "-0.0000000000000001", "99999999999999.99"})
        for (const char* b : {"1", "10", "100", "1000", "1.0", "100.00", "0.1", "3", "-100"}) {
            const Decimal x = *Decimal::parse(a), y = *Decimal::parse(b);
            // div at maxPlaces is the reference, normalized so that only the value counts and not
            // its trailing zeros. The divisors 3, 0.1 and -100 stand beside the plain powers of
            // ten, so a shortcut that takes too much or loses the sign shows up.
            EXPECT_EQ((x / y).toString(), div(x, y, Decimal::maxPlaces).normalized().toString()) << a << " / " << b;
        }
    // This quotient has 19 digits before the point, so sixteen places after it would make 35.
    EXPECT_EQ((huge / Decimal(100)).toString(), div(huge, Decimal(100), Decimal::maxPlaces).normalized().toString());
}

TEST(Decimal, ComparesAcrossPlaces)
{
    EXPECT_EQ(Decimal("1.0"), Decimal("1.000"));
    EXPECT_LT(Decimal("-1.01"), Decimal("-1"));
    EXPECT_GT(Decimal("0.001"), Decimal(0));
    // Conversion to int cuts toward zero; rounding down would give -13.
    EXPECT_EQ(Decimal("-12.75").toInt(), -12);
    EXPECT_DOUBLE_EQ(Decimal("12.75").toDouble(), 12.75);
    // The double sum lies slightly above 0.3, and rounding to two places removes the excess.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2).toString(), "0.3");
}

TEST(Decimal, WideValuesCompareAndAddWithoutWrapping)
{
    const Decimal big("100000000000000000000000");   // 1e23: at sixteen places it would need 40 digits
    const Decimal tiny("0.0000000000000001");
    const Decimal third = Decimal(1) / Decimal(3);
    EXPECT_GT(big, tiny);
    EXPECT_LT(third, big);
    EXPECT_LT(-big, -tiny);
    EXPECT_GT(Decimal("-0.5"), -big);
    // Both are written with 31 nines and differ only in where the point stands, so comparing the
    // digits alone would call them equal.
    EXPECT_GT(Decimal("9999999999999999999999999999999"), Decimal("999999999999999.9999999999999999"));
    EXPECT_EQ(Decimal("123456789012345678901"), Decimal("123456789012345678901.0000000000"));
    // A sum that cannot keep every place keeps its integer digits and rounds the places it drops.
    EXPECT_EQ((big + tiny).toString(), "100000000000000000000000");
    // Both results carry 37 digits: 24 before the point leave 13 after it, and the 23 of the
    // difference below leave 14.
    EXPECT_EQ((big + third).toString(), "100000000000000000000000.3333333333333");
    EXPECT_EQ((big - third).toString(), "99999999999999999999999.66666666666667");
}

TEST(Decimal, OverflowIsReportedNeverWrapped)
{
    const Decimal wide("9999999999999999999999999999999");  // 31 digits
    EXPECT_THROW(wide.rescale(16), std::overflow_error);
    // Six more places make 37 digits, which still fit; sixteen would make 47.
    EXPECT_EQ(wide.rescale(6).toString(), "9999999999999999999999999999999");
    EXPECT_THROW(wide * wide, std::overflow_error);
    Decimal sum = wide;
    // Each pass adds a digit, so the throw comes after a few passes; the high bound only ends the
    // loop if a sum wrapped unnoticed.
    EXPECT_THROW(for (int i = 0; i < 100000; ++i) sum = sum * Decimal(10) + wide, std::overflow_error);
    // The extra parentheses keep the macro from splitting its argument at the comma inside Dec<31,
    // 16>.
    EXPECT_THROW((Dec<31, 16>{wide}), std::overflow_error);
}
