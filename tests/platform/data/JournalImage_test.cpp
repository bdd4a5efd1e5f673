// Before-images as crash recovery reads them back from the journal: what the encoder writes of a real row
// decodes to the row, and every torn or damaged copy of it is refused, never read past its end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/data/SqliteImage.h"

using namespace tespr::sqlitedb;

namespace {

struct Images {
    std::vector<std::string> names;   // spelt, as layouts and images hold them
    std::string spelt;                // a whole row that spells its names
    std::string inLayout;             // the same row, its names in a layout
    std::string some;                 // an update's: the version and one column
};

Images imagesOfRow()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE T (_rid INTEGER PRIMARY KEY, _ver INTEGER, Name TEXT, Rate REAL, Photo BLOB, Gone TEXT);"
                 "INSERT INTO T VALUES (7, 3, 'Zoë', -0.25, x'00ff', NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM T", -1, &st, nullptr);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
    Images out;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i)
        out.names.push_back(speltName(sqlite3_column_name(st, i)));
    std::int64_t version = 0;
    putU32(out.spelt, std::uint32_t(n));
    for (int i = 0; i < n; ++i)
        appendColumn(out.spelt, st, i, out.names[std::size_t(i)], version);
    EXPECT_EQ(version, 3);
    putU32(out.inLayout, namesInLayout | std::uint32_t(n));
    const std::int64_t layout = 5;
    out.inLayout.append(reinterpret_cast<const char*>(&layout), 8);
    for (int i = 0; i < n; ++i)
        appendValue(out.inLayout, st, i);
    putU32(out.some, someColumns | 2u);
    appendColumn(out.some, st, 1, out.names[1], version);
    appendColumn(out.some, st, 2, out.names[2], version);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::vector<std::string> plainNames() { return {"_rid", "_ver", "Name", "Rate", "Photo", "Gone"}; }

} // namespace

TEST(JournalImage, DecodesWhatTheEncoderWrote)
{
    const Images im = imagesOfRow();
    const std::vector<std::string> layout = readLayout(layoutBlob(im.names));
    EXPECT_EQ(layout, plainNames());
    EXPECT_EQ(layoutOf(im.inLayout), 5);
    EXPECT_EQ(layoutOf(im.spelt), 0);
    EXPECT_TRUE(isPartialImage(im.some));
    EXPECT_FALSE(isPartialImage(im.spelt));
    for (const std::vector<ImageColumn>& row : {readImage(im.spelt), readImage(im.inLayout, &layout)}) {
        ASSERT_EQ(row.size(), 6u);
        for (std::size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(row[i].name, plainNames()[i]);
        EXPECT_EQ(row[0].type, SQLITE_INTEGER);
        EXPECT_EQ(row[0].i, 7);
        EXPECT_EQ(row[2].type, SQLITE_TEXT);
        EXPECT_EQ(row[2].t, "Zoë");
        EXPECT_EQ(row[3].type, SQLITE_FLOAT);
        EXPECT_EQ(row[3].d, -0.25);
        EXPECT_EQ(row[4].type, SQLITE_BLOB);
        EXPECT_EQ(row[4].t, std::string("\0\xff", 2));
        EXPECT_EQ(row[5].type, SQLITE_NULL);
    }
    const std::vector<ImageColumn> some = readImage(im.some);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].name, "_ver");
    EXPECT_EQ(some[0].i, 3);
}

// A journal row cut short by a crash or a damaged page: every prefix of each image is refused whole.
TEST(JournalImage, RefusesEveryTornImage)
{
    const Images im = imagesOfRow();
    const std::vector<std::string> layout = plainNames();
    for (const std::string* image : {&im.spelt, &im.inLayout, &im.some})
        for (std::size_t n = 0; n < image->size(); ++n)
            EXPECT_THROW(readImage(image->substr(0, n), &layout), DamagedImage) << n << " bytes";
    const std::string names = layoutBlob(im.names);
    for (std::size_t n = 0; n < names.size(); ++n)
        EXPECT_THROW(readLayout(names.substr(0, n)), DamagedImage) << n << " bytes";
}

TEST(JournalImage, RefusesDamagedCountsAndLengths)
{
    const Images im = imagesOfRow();
    const std::vector<std::string> layout = plainNames();
    struct Case {
        const char* what;
        std::string image;
        const std::vector<std::string>* layout;
    };
    std::string longText = im.spelt;   // the first name's length made larger than the image
    longText[0 + 4] = '\xff';
    longText[0 + 7] = '\x7f';
    std::string moreColumns = im.spelt;
    moreColumns[0] = char(moreColumns[0] + 1);
    std::string otherLayout = im.inLayout;
    otherLayout[0] = char(otherLayout[0] + 1);
    const std::vector<Case> cases = {
        {"a name longer than the image", longText, nullptr},
        {"more columns than the image holds", moreColumns, nullptr},
        {"a layout of another width", otherLayout, &layout},
        {"names in a layout that is not there", im.inLayout, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_THROW(readImage(c.image, c.layout), DamagedImage) << c.what;
    // A layout that counts more names than it has bytes.
    std::string names = layoutBlob(im.names);
    names[3] = '\x10';
    EXPECT_THROW(readLayout(names), DamagedImage);
}
