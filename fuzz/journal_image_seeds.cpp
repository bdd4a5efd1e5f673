// Writes the seed corpus of fuzz_journal_image: images the encoder makes of real rows (whole rows that
// spell their names, whole rows in a layout, and some columns of an update), each as the fuzz target
// reads its input.
//   journal_image_seeds <folder>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/SqliteImage.h"

using namespace tespr::sqlitedb;

namespace {

// Fills an in-memory SQLite table with three rows and encodes each one three ways, giving nine
// files in the folder. Each file is framed here as a length, a layout and an image; the layout is
// empty when the image spells its own names.
void write(const std::string& path, const std::string& layout, const std::string& image)
{
    std::ofstream out(path, std::ios::binary);
    // The length goes low byte first, as the target reads it: a layout of 300 bytes gives 44, then
    // 1. Two bytes hold at most 65535.
    const char head[2] = {char(layout.size() & 0xFF), char(layout.size() >> 8)};
    out.write(head, 2);
    out << layout << image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: journal_image_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE T (_rid INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 0, Name TEXT, Amount INTEGER,"
                 " Rate REAL, Wide TEXT, Photo BLOB);"
                 "INSERT INTO T VALUES (1, 3, 'Anna Smith', 123456, 1.5, '12345678901234567890.1234', x'00ff10');"
                 "INSERT INTO T VALUES (2, 0, '', 0, 0, '0', NULL);"
                 "INSERT INTO T VALUES (3, 7, 'Zoë Øster', -42, -0.25, '-1', x'');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // The fixed order ties each file's number to the same row on every run.
    sqlite3_prepare_v2(db, "SELECT * FROM T ORDER BY _rid", -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i)
        names.push_back(speltName(sqlite3_column_name(st, i)));
    const std::string layout = layoutBlob(names);
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++row;
        std::int64_t version = 0;
        std::string spelt;
        putU32(spelt, std::uint32_t(n));
        for (int i = 0; i < n; ++i)
            appendColumn(spelt, st, i, names[std::size_t(i)], version);
        write(folder + "/whole-" + std::to_string(row), "", spelt);

        std::string inLayout;
        // The flag shares one word with the column count and says that names come from the layout;
        // the eight-byte layout id must follow before the values, which are appended without
        // names.
        putU32(inLayout, namesInLayout | std::uint32_t(n));
        const std::int64_t id = 1;
        inLayout.append(reinterpret_cast<const char*>(&id), 8);
        for (int i = 0; i < n; ++i)
            appendValue(inLayout, st, i);
        write(folder + "/layout-" + std::to_string(row), layout, inLayout);

        // An update's: the version and two changed columns.
        std::string some;
        // The count must match the list below. Its indexes start at 0, so 1, 2 and 4 are _ver,
        // Name and Rate.
        putU32(some, someColumns | 3u);
        for (int i : {1, 2, 4})
            appendColumn(some, st, i, names[std::size_t(i)], version);
        write(folder + "/some-" + std::to_string(row), "", some);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return 0;
}
