/*
 * Checks that a fixed-capacity string cuts, pads and compares by characters.
 */
#include "platform/runtime/Str.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(Str, CutsToCapacityInCharactersAndIgnoresTrailingBlanks)
{
    Str<5> s = "ABCDEFG";
    EXPECT_EQ(s.str(), "ABCDE");
    Str<3> accented = "éèêë";
    // Each accented letter takes two bytes in UTF-8, so a byte count would cut too early.
    EXPECT_EQ(accented.str(), "éèê");
    EXPECT_EQ(Str<4>("AB  "), "AB");
    EXPECT_EQ(Str<4>("AB"), Str<10>("AB     "));
    EXPECT_EQ(Str<4>("AB").padded(), "AB  ");
    EXPECT_LT(Str<4>("AB"), Str<4>("AC"));
    EXPECT_EQ(Str<8>("  AB").str(), "  AB"); // leading blanks are kept
}
