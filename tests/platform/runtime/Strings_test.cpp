/*
 * Covers the text helpers for justifying, cutting, searching and converting, then the date helpers
 * that take a clock. Most tests are tables or single calls with literal results, and none shares
 * state with another. Positions count from 1 and widths count characters, so accented text appears
 * beside plain ASCII.
 */
#include "platform/runtime/Dates.h"
#include "platform/runtime/Strings.h"

#include <climits>

#include <gtest/gtest.h>

using namespace tespr;

TEST(Strings, JustifyAndCut)
{
    EXPECT_EQ(clip("AB  "), "AB");
    EXPECT_EQ(clip("  "), "");
    EXPECT_EQ(left("   1,234.50"), "1,234.50   ");
    // Leading blanks go before the width is applied: "  AB" becomes "AB", then is filled to 3.
    EXPECT_EQ(left("  AB", 3), "AB ");
    EXPECT_EQ(left("ABCDE", 3), "ABC");
    EXPECT_EQ(left("Åsa", 2), "Ås");
    EXPECT_EQ(right("AB  "), "  AB");
    EXPECT_EQ(right("AB ", 4), "  AB");
    // Text too wide for the field loses its beginning here, whereas left drops the end.
    EXPECT_EQ(right("ABCDE", 3), "CDE");
    EXPECT_EQ(upper("mcDonald é"), "MCDONALD é");
    EXPECT_EQ(lower("ABC"), "abc");
    EXPECT_EQ(all("-", 5), "-----");
    EXPECT_EQ(all("ab", 5), "ababa");
    EXPECT_EQ(len("Åsa"), 3u);
}

// Fitting a text to a width counts characters and never leaves part of one.
TEST(Strings, CutToAndPadToCountCharacters)
{
    struct Case { const char* text; std::size_t n; const char* cut; const char* padded; } cases[] = {
        {"Ångström", 3, "Ång", "Ång"},
        {"€uro", 1, "€", "€"},
        {"Zoë", 5, "Zoë", "Zoë  "},
        {" é ", 2, " é", " é"},       // leading blanks are part of the text
        {"abc", 0, "", ""},
        {"", 2, "", "  "},
    };
    for (auto& k : cases) {
        EXPECT_EQ(cutTo(k.text, k.n), k.cut) << k.text;
        EXPECT_EQ(padTo(k.text, k.n), k.padded) << k.text;
        EXPECT_EQ(len(padTo(k.text, k.n)), k.n) << k.text;
    }
}

TEST(Strings, SubCountsFromOne)
{
    // A negative start counts from the end, so -2 in "ABCDE" is position 4. Start 0 with length 2
    // spans positions 0 and 1, of which just the first letter exists. LONG_MAX guards against
    // overflow when start and length are added.
    struct Case { const char* text; long start, length; const char* result; } cases[] = {
        {"ABCDEFGHIJK", 11, 1, "K"}, {"ABCDE", 1, 2, "AB"}, {"ABCDE", 4, 10, "DE"}, {"ABCDE", 6, 1, ""},
        {"ABCDE", -2, 2, "DE"},      {"ABCDE", 0, 2, "A"},  {"ABCDE", 2, 0, ""},    {"ÅÄÖab", 2, 2, "ÄÖ"},
        {"ABCDE", 3, LONG_MAX, "CDE"},
    };
    for (auto& c : cases)
        EXPECT_EQ(sub(c.text, c.start, c.length), c.result) << c.text << " " << c.start << "," << c.length;
}

TEST(Strings, InstringLooksOnlyAtItsSteps)
{
    const char* provinces = "ABBCMBNBNLNTNSNUONPEQCSKYT";
    // The result is the number of the step that matched, not a position: with step 2, "BC" at
    // position 3 gives 2 and "YT" at position 25 gives 13.
    EXPECT_EQ(instring("CM", provinces, 2, 1), 0);   // at position 4: between two codes
    EXPECT_EQ(instring("BC", provinces, 2, 1), 2);
    EXPECT_EQ(instring("YT", provinces, 2, 1), 13);
    EXPECT_EQ(instring("CM", provinces, 1, 1), 4);
    EXPECT_EQ(instring("B", "ABCB", 1, 3), 2);       // found at position 4, the second step from 3
    EXPECT_EQ(instring("M", "L", 1, 1), 0);
    EXPECT_EQ(instring("", "ABC"), 0);
    // The match is at the start position itself; adding this step to it would overflow a long.
    EXPECT_EQ(instring("C", "ABC", LONG_MAX, 3), 1);
}

TEST(Strings, Numbers)
{
    for (const char* yes : {"12", " -3.5 ", "+7", "0.25", ".5"})
        EXPECT_TRUE(numeric(yes)) << yes;
    for (const char* no : {"", "  ", "1,000", "12a", "1.2.3", "-", "."})
        EXPECT_FALSE(numeric(no)) << no;
    // Reading stops at the first character that cannot continue the number, and text with no
    // leading number gives zero.
    EXPECT_EQ(val("  12.50abc"), Decimal("12.5"));
    EXPECT_EQ(val("-3"), Decimal(-3));
    EXPECT_EQ(val("abc"), Decimal(0));
    EXPECT_EQ(val(""), Decimal(0));
    EXPECT_EQ(plain(Decimal("137700.00")), "137700");
    EXPECT_EQ(plain(Decimal("6.20")), "6.2");
    EXPECT_EQ(plain(40.0), "40");
    EXPECT_EQ(plain(7.5), "7.5");
    // The double sum is slightly above 0.3, and that binary noise must not show in the text.
    EXPECT_EQ(plain(0.1 + 0.2), "0.3");
    EXPECT_EQ(plain(-0.05), "-0.05");
    EXPECT_EQ(plain(1234567.125), "1234567.125");
}

TEST(Strings, DatesReadTheSessionClock)
{
    FixedClock fixed(Date::fromYmd(2026, 12, 16));
    Date t = today(fixed);
    EXPECT_EQ(t, Date::fromYmd(2026, 12, 16));
    EXPECT_EQ(day(t), 16);
    EXPECT_EQ(month(t), 12);
    EXPECT_EQ(year(t), 2026);
    // Month 13 carries over into January of the next year.
    EXPECT_EQ(date(13, 1, 2026), Date::fromYmd(2027, 1, 1));
    EXPECT_EQ(clock(fixed), Time::fromHms(9, 0));
}
