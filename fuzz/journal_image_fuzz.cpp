// Journal before-images as crash recovery reads them back: any bytes, as a layout and an image, are
// either refused as damaged or decoded within their own length; what decodes, written again by the
// encoder from SQLite's values, decodes to the same columns.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/SqliteImage.h"

using namespace tespr::sqlitedb;

namespace {

// One statement that hands back the value bound to it, for the encoder to read as it reads a row.
sqlite3_stmt* echo()
{
    static sqlite3_stmt* st = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT ?", -1, &s, nullptr);
        return s;
    }();
    return st;
}

bool knownType(int type)
{
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_TEXT || type == SQLITE_BLOB ||
           type == SQLITE_NULL;
}

// The columns written again as a whole-row image that spells its names.
std::string reencode(const std::vector<ImageColumn>& columns)
{
    std::string image;
    putU32(image, std::uint32_t(columns.size()));
    sqlite3_stmt* st = echo();
    for (const ImageColumn& c : columns) {
        sqlite3_reset(st);
        if (c.type == SQLITE_INTEGER)
            sqlite3_bind_int64(st, 1, c.i);
        else if (c.type == SQLITE_FLOAT)
            sqlite3_bind_double(st, 1, c.d);
        else if (c.type == SQLITE_TEXT)
            sqlite3_bind_text(st, 1, c.t.data(), int(c.t.size()), SQLITE_TRANSIENT);
        else if (c.type == SQLITE_BLOB)
            sqlite3_bind_blob(st, 1, c.t.data(), int(c.t.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 1);
        if (sqlite3_step(st) != SQLITE_ROW)
            __builtin_trap();
        std::int64_t version = 0;
        appendColumn(image, st, 0, speltName(c.name), version);
    }
    sqlite3_reset(st);
    return image;
}

bool same(const ImageColumn& a, const ImageColumn& b)
{
    if (a.name != b.name || a.type != b.type)
        return false;
    if (a.type == SQLITE_INTEGER)
        return a.i == b.i;
    if (a.type == SQLITE_FLOAT)
        return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    return a.t == b.t;
}

} // namespace

// The input: a layout's length (two bytes), the layout, then the image.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t split = std::min<std::size_t>(size - 2, std::size_t(data[0]) | std::size_t(data[1]) << 8);
    const std::string_view names(reinterpret_cast<const char*>(data) + 2, split);
    const std::string_view image(reinterpret_cast<const char*>(data) + 2 + split, size - 2 - split);

    std::vector<std::string> layout;
    bool haveLayout = true;
    try {
        layout = readLayout(names);
        std::size_t total = 0;
        for (const std::string& n : layout)
            total += n.size();
        if (total > names.size())
            __builtin_trap();
    } catch (const DamagedImage&) {
        haveLayout = false;
    }
    (void)isPartialImage(image);
    // Names read from the layout are not the image's bytes, whatever layout id it gives (0 included).
    std::uint32_t count = 0;
    if (image.size() >= 4)
        std::memcpy(&count, image.data(), 4);
    const bool named = (count & namesInLayout) != 0;
    (void)layoutOf(image);
    std::vector<ImageColumn> columns;
    try {
        columns = readImage(image, haveLayout ? &layout : nullptr);
    } catch (const DamagedImage&) {
        return 0;
    }
    std::size_t bytes = 0;
    for (const ImageColumn& c : columns)
        bytes += c.t.size() + (named ? 0 : c.name.size());
    if (bytes > image.size())
        __builtin_trap();
    for (const ImageColumn& c : columns)
        if (!knownType(c.type) || (c.type == SQLITE_FLOAT && c.d != c.d))
            return 0;   // undo binds nothing for a type SQLite never writes; SQLite holds no NaN
    const std::vector<ImageColumn> again = readImage(reencode(columns));
    if (again.size() != columns.size())
        __builtin_trap();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!same(columns[i], again[i]))
            __builtin_trap();
    return 0;
}
