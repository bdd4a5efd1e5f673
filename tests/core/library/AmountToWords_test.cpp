#include "core/library/AmountToWords.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(AmountToWords, WritesCheckAmounts)
{
    struct Case { const char* amount; const char* words; } cases[] = {
        {"1234.56", "One Thousand Two Hundred Thirty Four and 56/100"},
        {"1000000.00", "One Million and No/100"},
        {"100.00", "One Hundred and No/100"},
        {"21.10", "Twenty One and 10/100"},
        {"15.00", "Fifteen and No/100"},
        {"1000.01", "One Thousand and  1/100"},
        {"0.05", " 5/100"},
        {"0.00", "No/100"},
        {"999999999999999999999.99",
         "Nine Hundred Ninety Nine Quintillion Nine Hundred Ninety Nine Quadrillion Nine Hundred Ninety Nine "
         "Trillion Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine "
         "Thousand Nine Hundred Ninety Nine and 99/100"},
        {"7000012.40", "Seven Million Twelve and 40/100"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(AmountToWords(Decimal(c.amount), false), c.words) << c.amount;
        EXPECT_EQ(AmountToWords(Decimal(c.amount), true), std::string(c.words) + " Dollars") << c.amount;
    }
}

TEST(AmountToWords, SpellsTheTwoPlaceFigureTheCheckShows)
{
    struct Case { const char* amount; const char* words; } cases[] = {
        {"1.999", "Two and No/100"},
        {"1.995", "Two and No/100"},
        {"1.994", "One and 99/100"},
        {"0.005", " 1/100"},
        {"0.004", "No/100"},
        {"999.9951", "One Thousand and No/100"},
        {"12.3456789", "Twelve and 35/100"},
    };
    for (auto& c : cases)
        EXPECT_EQ(AmountToWords(Decimal(c.amount), false), c.words) << c.amount;
}

TEST(AmountToWords, RefusesMoreThanTwentyOneDigits)
{
    EXPECT_EQ(AmountToWords(Decimal("1234567890123456789012.00"), true),
              "Too Many Digits (22) The limit is Decimal(23,2).");
}

TEST(AmountToWords, GroupsAndUnits)
{
    EXPECT_EQ(HundredsGroupWords(2, "234"), "Two Hundred Thirty Four Thousand ");
    EXPECT_EQ(HundredsGroupWords(1, "000"), "");
    EXPECT_EQ(HundredsGroupWords(3, "017"), "Seventeen Million ");
    EXPECT_EQ(UnitWord(0), "");
    EXPECT_EQ(UnitWord(10), "");
    EXPECT_EQ(UnitWord(9), " Nine");
}
