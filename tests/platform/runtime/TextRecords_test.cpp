#include "platform/runtime/TextRecords.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(TextRecords, FieldsAreCutByCharactersAndNeverSplitARecord)
{
    struct Case { const char* in; std::size_t width; const char* out; } cases[] = {
        {"Ann Lee", 10, "Ann Lee   "},
        {"Zo\xC3\xAB Lee", 3, "Zo\xC3\xAB"},                 // the accented letter kept whole, not half
        {"\xC3\x85ngstr\xC3\xB6m", 6, "\xC3\x85ngstr"},
        {"Bo\r\nMoe\tJr", 11, "Bo  Moe Jr "},                  // line breaks and tabs become blanks
        {"", 2, "  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedField(c.in, c.width), c.out) << c.in;
    EXPECT_EQ(recordText("a\tb\nc\rd\x7f"), "a b c d ");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF" "7,01/06/2025"), "7,01/06/2025");
    EXPECT_EQ(withoutByteOrderMark("7,\xEF\xBB\xBF"), "7,\xEF\xBB\xBF");
}
