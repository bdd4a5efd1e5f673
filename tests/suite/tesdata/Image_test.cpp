/*
 * Checks how typed records become fixed-length byte images and back, against sizes, offsets and
 * byte values written out by hand. The schema supplies each field's place, toImage fills the bytes
 * and fromImage reads them into a fresh record. The helpers for packed decimals, string kinds and
 * Windows-1252 text are also called directly, so a wrong encoding shows up apart from the record
 * layout.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Cp1252.h"

#include "tests/suite/tesdata/TestRecords.h"

using namespace tespr;

TEST(RecordImage, BatchRecordHasTheLayoutsOffsets)
{
    const Schema& s = schemaOf<TSTBATCH>();
    EXPECT_EQ(s.recordSize, 89u);
    const std::pair<const char*, std::size_t> offsets[] = {
        {"BatchID", 0}, {"UserID", 4}, {"Description", 14}, {"Secure", 39}, {"INUSE", 40}, {"PROOFED", 43},
        {"REPEATING", 44}, {"FREQUENCY", 45}, {"DATELASTPOSTING", 47}, {"GRIDLINECOUNTER", 51},
        {"DEFAULTDETAILTYPE", 53}, {"DEFAULTTIMESHEETTYPE", 64}, {"ALLOWOVERTIME", 65}, {"FREQUENCYTYPE", 68},
        {"DEFAULTTIMESHEETDATE", 71}, {"DETAILSORTORDER", 74}, {"WARNOVERBUDGET", 75}, {"SortID", 76},
        {"EQUIPMENTLOGBATCH", 82}, {"WARNALREADYENTERED", 85}, {"REMEMBERJOBID", 86}, {"REINSERT", 87},
        {"FILTERCOSTCODES", 88},
    };
    for (auto [name, offset] : offsets) {
        int f = s.findField(name);
        // Stops the test on a name the schema lacks, since a negative result must not index
        // fields.
        ASSERT_GE(f, 0) << name;
        EXPECT_EQ(s.fields[f].imageOffset, offset) << name;
    }
}

TEST(RecordImage, BytesSitWhereTheLayoutPutsThemAndComeBack)
{
    TSTBATCH b{};
    b.BatchID = 0x1234;
    // Nonzero filler proves that the bytes between BatchID and UserID are carried too.
    b.filler2 = {0xAB, 0xCD};
    b.UserID = "JQP";
    b.Description = "Caf\xC3\xA9 crew";   // é is one byte in the image
    b.FREQUENCY = 14;
    b.DATELASTPOSTING = Date::fromYmd(2024, 3, 15);
    b.GRIDLINECOUNTER = -2;
    b.SortID = 0x01020304;
    b.FILTERCOSTCODES = 1;

    const std::string image = toImage(b);
    ASSERT_EQ(image.size(), 89u);
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(image[i]); };
    EXPECT_EQ(at(0), 0x34);
    EXPECT_EQ(at(1), 0x12);
    EXPECT_EQ(at(2), 0xAB);
    EXPECT_EQ(image.substr(4, 10), "JQP       ");
    EXPECT_EQ(image.substr(14, 9), "Caf\xE9 crew");
    // The nine characters from 14 end at 22, so the space padding starts here; é kept as two bytes
    // would push the text one further.
    EXPECT_EQ(image[23], ' ');
    EXPECT_EQ(at(45), 0x00);   // sign nibble, then the digits 0 | 1 4
    EXPECT_EQ(at(46), 0x14);
    EXPECT_EQ(at(47), 15);
    EXPECT_EQ(at(48), 3);
    // The year is low byte first: 2024 is 0x07E8, so 0xE8 then 0x07.
    EXPECT_EQ(at(49) | at(50) << 8, 2024);
    EXPECT_EQ(at(51), 0xFE);
    EXPECT_EQ(at(52), 0xFF);
    EXPECT_EQ(at(76), 0x04);
    EXPECT_EQ(at(79), 0x01);
    EXPECT_EQ(at(88), 1);

    TSTBATCH back{};
    fromImage(back, image);
    EXPECT_EQ(toImage(back), image);
    // Equal images alone would not show that é came back as two UTF-8 bytes, so fields are
    // compared as well.
    EXPECT_EQ(back.Description, "Caf\xC3\xA9 crew");
    EXPECT_EQ(back.GRIDLINECOUNTER, -2);
    EXPECT_EQ(back.DATELASTPOSTING, Date::fromYmd(2024, 3, 15));
    EXPECT_EQ(back.filler2[1], 0xCD);
}

TEST(RecordImage, PackedDecimalsAndStringKinds)
{
    unsigned char out[8] = {};
    packDecimal(Decimal("-1234567890123.45"), 15, 2, out);
    // Fifteen digits and a leading sign nibble, F for negative, fill the eight bytes exactly; the
    // decimal point is not stored.
    const unsigned char expected[8] = {0xF1, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45};
    EXPECT_EQ(std::memcmp(out, expected, 8), 0);
    EXPECT_EQ(unpackDecimal(out, 15, 2), Decimal("-1234567890123.45"));

    unsigned char c[5], p[5];
    detail::textToImage("abcdefg", c, 5, FieldType::CString);
    // Five bytes hold four characters and the terminator; the explicit length keeps that zero in
    // the comparison.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c), 5), std::string("abcd\0", 5));
    detail::textToImage("ab", p, 5, FieldType::PString);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(detail::textFromImage(p, 5, FieldType::PString), "ab");
    // The euro sign has a one-byte code, while a character outside the code page becomes a
    // question mark.
    EXPECT_EQ(toWindows1252("\xE2\x82\xAC\xE4\xB8\xAD"), "\x80?");
    EXPECT_EQ(fromWindows1252("\x80"), "\xE2\x82\xAC");
}

TEST(RecordImage, ArraysAreElementsInOrder)
{
    TSTITEM t{};
    t.Hours[2] = Decimal("1.5");
    const Schema& s = schemaOf<TSTITEM>();
    EXPECT_EQ(s.recordSize, 4u + 4 + 20 + 4 + 5 + 3 * 4 + 6);
    const std::string image = toImage(t);
    // Two elements of four bytes come before the third, hence 8. With two decimals 1.5 is stored
    // as digits 150, ending in 01 50.
    const std::size_t third = s.fields[s.findField("Hours")].imageOffset + 8;
    EXPECT_EQ(static_cast<unsigned char>(image[third + 2]), 0x01);
    EXPECT_EQ(static_cast<unsigned char>(image[third + 3]), 0x50);
    // Column names count from 1, so hours[3] is the C++ element Hours[2]; the lookup ignores case
    // here.
    EXPECT_EQ(s.columns[s.findColumn("hours[3]")].name, "Hours_3");
}
