/*
 * Checks how picture strings turn numbers, dates, times and text into fixed-width text and how
 * such text is read back. The format tests run tables of value, picture and exact result, blanks
 * included. The deformat tests go the other way and expect an empty result for text the picture
 * cannot accept. A value that does not fit shows as a row of # as wide as the picture, while a
 * malformed picture throws PictureError.
 */
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(Picture, NumbersRightJustifiedInTheirWidth)
{
    // The width counts everything shown: 1,234.50 takes 8 characters, so @n10.2 puts two blanks
    // before it, and 1,234,567 takes 9, so @n8 gives only #. An underscore leaves out the commas.
    // Where a sign may follow the number, a positive value keeps a blank in that place, so columns
    // stay in line.
    struct Case { const char* value; const char* picture; const char* text; } cases[] = {
        {"1234.5", "@n10.2", "  1,234.50"},
        {"-1234.5", "@n-10.2", " -1,234.50"},
        {"-1234.5", "@n10.2", "  1,234.50"},       // no sign place: no sign
        {"1234567.891", "@n-21.2", "         1,234,567.89"},
        {"0", "@n10.2", "      0.00"},
        {"0", "@n10.2b", "          "},
        {"0", "@n-10.2B", "          "},
        {"0.004", "@n-10.2b", "          "},      // rounds to zero, so blank
        {"-0.004", "@n-10.2", "      0.00"},      // no minus on a rounded zero
        {"2.675", "@n6.2", "  2.68"},             // half away from zero
        {"-2.675", "@n-6.2", " -2.68"},
        {"5", "@N7.2~%~", "  5.00%"},
        {"12.5", "@n-9.3~%~", "  12.500%"},
        {"1234.5", "@n$13.2", "    $1,234.50"},
        {"-1234.5", "@n$-13.2", "   $-1,234.50"},
        {"-1234.5", "@n-$13.2", "   -$1,234.50"},
        {"123", "@n06", "000123"},
        {"123", "@n_6", "   123"},
        {"1234567", "@n_7", "1234567"},
        {"1234567", "@n9", "1,234,567"},
        {"1234567", "@n8", "########"},           // does not fit
        {"12345678", "@n_7", "#######"},
        {"-5", "@n8.2-", "   5.00-"},
        {"5", "@n8.2-", "   5.00 "},
        {"-5", "@n(9.2)", "   (5.00)"}, {"5", "@n(9.2)", "    5.00 "},
        {"3", "@n3", "  3"},
        {"7", "@n_10B", "         7"},
        {"0", "@n_10B", "          "},
        {"42", "n2", "42"},                       // the leading @ is optional
        {"5", "@n*8.2", "****5.00"},
        {"1234567", "@n10_", "   1234567"},
        {"0", "@n10_b", "          "},
    };
    for (auto& c : cases)
        EXPECT_EQ(format(Decimal(c.value), c.picture), c.text) << c.value << " " << c.picture;
}

TEST(Picture, OtherNumberTypes)
{
    EXPECT_EQ(format(987, "@n05"), "00987");
    Dec<7, 2> rate = Decimal(5);
    EXPECT_EQ(format(rate, "@N7.2~%~"), "  5.00%");
    // The picture sets the width, not the capacity of the string: Smith is padded to 6, not to 10.
    Str<10> name = "Smith";
    EXPECT_EQ(format(name, "@s6"), "Smith ");
    EXPECT_EQ(format(1234567LL, "@n_7"), "1234567");
    EXPECT_EQ(format(7, "@n3"), "  7");
    // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2.67. The expected 2.68 needs the rounding done on the decimal digits.
    EXPECT_EQ(format(2.675, "@n6.2"), "  2.68");
    EXPECT_EQ(format(0.1 + 0.2, "@n-10.2"), "      0.30");
    EXPECT_EQ(format(-1e300, "@n-10.2"), "##########");
    // With ten commas and the point, 31 whole digits and 16 decimals take 58 characters, which
    // would fit in 60. The # therefore come from the number of digits, 47, not from the width; the
    // 37 digits of the next case still show.
    EXPECT_EQ(format(Decimal("1234567890123456789012345678901"), "@n-60.16"), std::string(60, '#'));
    EXPECT_EQ(format(Decimal("123456789012345678901"), "@n-45.16"), " 123,456,789,012,345,678,901.0000000000000000");
    EXPECT_EQ(format("12.5", "@n6.2"), " 12.50");
    // Text without a number counts as zero here, whereas deformatNumber refuses it.
    EXPECT_EQ(format("abc", "@n6.2"), "  0.00");
}

TEST(Picture, Dates)
{
    Date d = Date::fromYmd(2021, 1, 5);
    Date oct = Date::fromYmd(1959, 10, 31);
    // A 0 before the picture number fills day or month with a zero where there would be a blank,
    // so the width stays the same; @d17 fills nothing. A character after the number replaces the
    // separator. An empty date gives blanks over the full width, with or without b.
    struct Case { Date date; const char* picture; const char* text; } cases[] = {
        {d, "@d1", " 1/05/21"},
        {d, "@d01", "01/05/21"},
        {d, "@d2", " 1/05/2021"},
        {d, "@d02", "01/05/2021"},
        {oct, "@d1", "10/31/59"},
        {oct, "@D2", "10/31/1959"},
        {d, "@d4", "January 5, 2021"},
        {Date::fromYmd(2021, 1, 1), "D4", "January 1, 2021"},
        {d, "@d5", " 5/01/21"},
        {d, "@d06", "05/01/2021"},
        {d, "@d7", " 5 JAN 21"},
        {d, "@d8", " 5 JAN 2021"},
        {d, "@d9", "21/01/05"},
        {d, "@d10", "2021/01/05"},
        {d, "@d11", "210105"},
        {d, "@d12", "20210105"},
        {d, "@d13", " 1/21"},
        {d, "@d14", " 1/2021"},
        {d, "@d15", "21/01"},
        {d, "@d16", "2021/01"},
        {d, "@d17", "1/5/2021"},
        {d, "@d18", "Tuesday, January 5, 2021"},
        {d, "@d6.", " 5.01.2021"},
        {d, "@d02-", "01-05-2021"},
        {Date(), "@d1b", "        "},
        {Date(), "@d02", "          "},
    };
    for (auto& c : cases)
        EXPECT_EQ(format(c.date, c.picture), c.text) << c.picture;
    // A date as a number, and a day number through a date picture.
    EXPECT_EQ(format(d, "@n_5"), std::to_string(d.dayNumber()));
    // A bare number is taken as a day number, so both directions agree: 5 January 2021 is day
    // 80362, counted from 28 December 1800 as day 0.
    EXPECT_EQ(format(static_cast<long long>(d.dayNumber()), "@d02"), "01/05/2021");
}

TEST(Picture, Times)
{
    Time morning = Time::fromHms(9, 5, 30);
    Time evening = Time::fromHms(21, 45, 0);
    // Ten past midnight shows as 12:10AM, while an empty time shows as blanks; midnight and no
    // time are different values.
    struct Case { Time time; const char* picture; const char* text; } cases[] = {
        {morning, "@t1", " 9:05"},     {morning, "@t01", "09:05"},       {evening, "@t1", "21:45"},
        {morning, "@t2", " 905"},      {evening, "@t3", " 9:45PM"},      {morning, "@t4", " 9:05:30"},
        {morning, "@t5", " 90530"},    {morning, "@t6", " 9:05:30AM"},   {morning, "@t7", "9:05 AM"},
        {evening, "@t8", "9:45:00 PM"}, {Time::fromHms(0, 10), "@t3", "12:10AM"}, {Time(), "@t1", "     "},
    };
    for (auto& c : cases)
        EXPECT_EQ(format(c.time, c.picture), c.text) << c.picture;
}

TEST(Picture, TextAndPatterns)
{
    EXPECT_EQ(format("Smith", "@s8"), "Smith   ");
    EXPECT_EQ(format("Construction", "@s5"), "Const");
    // The width counts characters, not bytes: Å and Ö take two bytes each in UTF-8, and a cut by
    // bytes would end too early or split a letter.
    EXPECT_EQ(format("Åsa Öberg", "@s5"), "Åsa Ö");
    // A decimal shown as text drops its trailing zero, so 6.20 becomes 6.2 before padding.
    EXPECT_EQ(format(Decimal("6.20"), "@s6"), "6.2   ");
    EXPECT_EQ(format(123456789LL, "@p###-##-####p"), "123-45-6789");
    // Missing digits are filled with zeros from the left: eight digits in nine places give
    // 012-34-5678.
    EXPECT_EQ(format(12345678LL, "@P###-##-####P"), "012-34-5678");
    // With b a zero blanks the whole field, hyphens included, and the width of 11 stays.
    EXPECT_EQ(format(0LL, "@p###-##-####pb"), "           ");
    EXPECT_EQ(format(0LL, "@p###-##-####p"), "000-00-0000");
    EXPECT_EQ(format(1234567890LL, "@p###-##-####p"), "###########");
    // A < place shows a leading zero as a blank, where a # place would show 0.
    EXPECT_EQ(format(1234LL, "@p<<<<#p"), " 1234");
    EXPECT_EQ(format("123456789", "@p###-###-###pb"), "123-456-789");
}

TEST(Picture, UnknownPicturesAreErrors)
{
    // Among these are a missing width, unknown letters, unclosed literals and patterns, and signs
    // asked for twice. In the last group the fixed parts alone overflow: 0.00 needs four
    // characters, so @n3.2 could show no value at all.
    for (const char* bad : {"", "@", "@x5", "@n", "@n.2", "@nA", "@n10.2x", "@n7.2~%~.", "@n10.2~%", "@d3", "@d19",
                            "@d0", "@d1z", "@t9", "@s", "@s5x", "@p###", "@pxxp", "@n-10.2-", "@n(9.2",
                            // fixed parts wider than the width: not even a zero would show
                            "@n3.2", "@n(4.2)", "@n$4.2", "@n6.2~ hrs~", "@n4.2-"})
        EXPECT_THROW(format(Decimal(1), bad), PictureError) << bad;
    // Reading a date through a number picture is a mistake in the picture, so it throws instead of
    // giving an empty result as bad text does.
    EXPECT_THROW(deformatDate("01/05/2021", "@n6"), PictureError);
    // The sign place is part of the 21, not added to it.
    EXPECT_EQ(pictureWidth("@n-21.2"), 21);
    EXPECT_EQ(pictureWidth("@d02"), 10);
    // Nine digits and two hyphens make 11.
    EXPECT_EQ(pictureWidth("@p###-##-####p"), 11);
}

TEST(Picture, NumbersReadBack)
{
    // Commas, currency, literals and sign marks are taken off before the number is read, and blank
    // text means zero.
    struct Case { const char* text; const char* picture; const char* value; } cases[] = {
        {" -1,234.50", "@n-10.2", "-1234.5"}, {"$1,234.50", "@n$13.2", "1234.5"}, {"5.00%", "@N7.2~%~", "5"},
        {"(5.00)", "@n(9.2)", "-5"},          {"5.00-", "@n8.2-", "-5"},          {"", "@n10.2", "0"},
        {"   ", "@n10.2b", "0"},              {"000123", "@n06", "123"},
    };
    for (auto& c : cases) {
        auto v = deformatNumber(c.text, c.picture);
        // Stops here on an empty result, because the next line reads through v.
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, Decimal(c.value)) << c.text;
    }
    // A row of # is what format gives for a value that does not fit, so it must not read back as a
    // number.
    for (const char* bad : {"12a", "##########", "1.2.3", "-"})
        EXPECT_FALSE(deformatNumber(bad, "@n-10.2")) << bad;
}

TEST(Picture, DatesAndTimesReadBack)
{
    Date d = Date::fromYmd(2021, 1, 5);
    // Only pictures that show day, month and year are in the list; @d13 to @d16 leave out the day
    // and could not give the same date back.
    for (const char* picture : {"@d1", "@d01", "@d2", "@d02", "@d4", "@d5", "@d6", "@d7", "@d8", "@d9", "@d10",
                                "@d11", "@d12", "@d17", "@d18", "@d6.", "@d02-"})
        EXPECT_EQ(deformatDate(format(d, picture), picture), d) << picture;
    EXPECT_EQ(deformatDate("1/5/2021", "@d02"), d);
    EXPECT_EQ(deformatDate("5/1/55", "@d1"), Date::fromYmd(1955, 5, 1));
    // Two-digit years are placed in a century: 49 becomes 2049, while 55 above becomes 1955.
    EXPECT_EQ(deformatDate("5/1/49", "@d1"), Date::fromYmd(2049, 5, 1));
    EXPECT_EQ(deformatDate("Jan 5, 2021", "@d4"), d);
    EXPECT_EQ(deformatDate("  ", "@d1"), Date());
    // A picture without a day reads as the first of the month.
    EXPECT_EQ(deformatDate(" 1/2021", "@d14"), Date::fromYmd(2021, 1, 1));
    // The text starting with F goes through @d4, which expects a month name; the others go through
    // @d2. They fail for a day or month that does not exist, a missing year, or text left over at
    // the end.
    for (const char* bad : {"2/30/2021", "13/01/2021", "1/5", "1/5/2021x", "Foo 5, 2021", "1/5/2021/7"})
        EXPECT_FALSE(deformatDate(bad, bad[0] == 'F' ? "@d4" : "@d2")) << bad;

    EXPECT_EQ(deformatTime(" 9:05", "@t1"), Time::fromHms(9, 5));
    EXPECT_EQ(deformatTime(" 9:45PM", "@t3"), Time::fromHms(21, 45));
    EXPECT_EQ(deformatTime("12:10 am", "@t3"), Time::fromHms(0, 10));
    EXPECT_EQ(deformatTime("9:05:30 AM", "@t8"), Time::fromHms(9, 5, 30));
    EXPECT_EQ(deformatTime("", "@t1"), Time());
    // The seconds come back only where the picture shows them. The third character tells: @t4,
    // @t5, @t6 and @t8 expect 30, while the rest, including @t01 with its 0, expect 0.
    for (const char* picture : {"@t1", "@t01", "@t2", "@t3", "@t4", "@t5", "@t6", "@t7", "@t8"})
        EXPECT_EQ(deformatTime(format(Time::fromHms(9, 5, 30), picture), picture),
                  Time::fromHms(9, 5, picture[2] >= '4' && picture[2] != '7' ? 30 : 0)) << picture;
    EXPECT_FALSE(deformatTime("2460", "@t2"));
    for (const char* bad : {"24:00", "9:60", "9", "9:05x"})
        EXPECT_FALSE(deformatTime(bad, "@t1")) << bad;
    // With AM or PM the hour has to be a twelve-hour one, so 13 is refused.
    EXPECT_FALSE(deformatTime("13:00PM", "@t3"));

    // The result is the digits as text, so leading zeros would not be lost.
    EXPECT_EQ(deformatPattern("123-45-6789", "@p###-##-####p"), "123456789");
    EXPECT_EQ(deformatPattern("", "@p###-##-####p"), "");
    EXPECT_FALSE(deformatPattern("123-45-67890", "@p###-##-####p"));
    // The separators have to be those of the picture; a slash does not stand in for a hyphen.
    EXPECT_FALSE(deformatPattern("123/45/6789", "@p###-##-####p"));
}

TEST(Picture, ValuesThatAreNoDateOrTimeShowAsNotFitting)
{
    // A day before day 0 still has its weekday; day numbers outside the calendar and values wider than a
    // day number do not fit, and are never cut to 32 bits.
    EXPECT_EQ(format(Date(-3), "@d18"), "Thursday, December 25, 1800");
    EXPECT_EQ(format(Date(-3), "@d2"), "12/25/1800");
    // 4294967296 is 2 to the power 32 and would turn into 0, an empty date, if cut to 32 bits;
    // 4294967301 would turn into day 5. Times run from 1 to 8640000 hundredths of a second, so
    // 8640001 and -1 lie just outside.
    struct Case { const char* text; const char* picture; } cases[] = {
        {"4294967296", "@d17"}, {"4294967301", "@d2"}, {"2147483647", "@d18"}, {"-2147483648", "@d1"},
        {"55555555555555555555555", "@t1"}, {"4294967296", "@t4"}, {"8640001", "@t1"}, {"-1", "@t8"},
    };
    for (auto& c : cases)
        EXPECT_EQ(format(c.text, c.picture), std::string(static_cast<std::size_t>(pictureWidth(c.picture)), '#'))
            << c.text << " " << c.picture;
    EXPECT_EQ(format(Decimal("4294967296"), "@d17"), std::string(pictureWidth("@d17"), '#'));
    // The last valid time value still shows, as 23:59:59.
    EXPECT_EQ(format(8640000LL, "@t4"), "23:59:59");
}

TEST(Picture, PatternsTakeMoreDigitsThanANumberHolds)
{
    const std::string pattern = "@p" + std::string(40, '#') + "p";
    const std::string digits = "1234567890123456789012345678901234567890";
    // All 40 digits must come out unchanged, so the text cannot pass through a number type of
    // fewer digits on its way.
    EXPECT_EQ(format(digits, pattern), digits);
    // The text has 37 digits, two of them leading zeros, and three more zeros fill the 40 places,
    // which makes five in front.
    EXPECT_EQ(format("00" + digits.substr(0, 35), pattern), "00000" + digits.substr(0, 35));
    EXPECT_EQ(format(digits + "1", pattern), std::string(40, '#'));
    // The blank rule looks at the digits, not their count: 35 zeros are still zero, though the
    // picture has only nine places.
    EXPECT_EQ(format(std::string(35, '0'), "@p###-##-####pb"), "           ");
    EXPECT_EQ(format(digits, "@p###-##-####p"), "###########");
}

TEST(Picture, NumbersReadBackOnlyWhenThePictureCanShowThem)
{
    // Text is accepted only if the picture could show its value: 100000 would need 100,000.00, ten
    // characters, and is refused by @n7.2, while 9,999.99 fills @n8.2 exactly. A minus needs a
    // picture with a sign place, but may stand at either end whichever end the picture uses. A
    // plus needs none.
    struct Case { const char* text; const char* picture; std::optional<const char*> value; } cases[] = {
        {"-5", "@n7.2", std::nullopt},        // no sign place
        {"(5)", "@n7.2", std::nullopt},
        {"5-", "@n7.2", std::nullopt},
        {"5-3", "@n-7.2", std::nullopt},      // a sign inside the number
        {"--5", "@n-7.2", std::nullopt},
        {"-(5)", "@n(9.2)", std::nullopt},
        {"123456", "@n_5", std::nullopt},     // wider than the field
        {"100000", "@n7.2", std::nullopt},
        {"12345", "@n_5", "12345"},
        {"-5", "@n-7.2", "-5"},
        {"-5", "@n8.2-", "-5"},
        {"5-", "@n-7.2", "-5"},
        {"(5)", "@n(9.2)", "-5"},
        {"+5", "@n7.2", "5"},
        {"9,999.99", "@n8.2", "9999.99"},
        {"$ 12", "@n$8.2", "12"},
        {"$", "@n$8.2", std::nullopt},       // currency alone is no number
        {"%", "@n7.2~%~", "0"},              // the literal alone, like blank text, is zero
    };
    for (auto& c : cases) {
        auto v = deformatNumber(c.text, c.picture);
        // An empty value in the table means the text must be refused, which is not the same as
        // reading it as zero.
        if (!c.value) {
            EXPECT_FALSE(v) << c.text << " " << c.picture;
        } else {
            ASSERT_TRUE(v) << c.text << " " << c.picture;
            EXPECT_EQ(*v, Decimal(*c.value)) << c.text << " " << c.picture;
        }
    }
}
