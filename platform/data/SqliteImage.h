// Before-images in the journal: a row's columns as name, SQLite type and value, so that undoing needs
// no dictionary (the session undoing a dead one's work may not know its files). An image is
//   count (u32; high bit: some columns only; next bit: names in a layout, whose id, i64, follows)
//   per column: [name length (u32), name] unless in a layout; type (byte); value
// where a value is an i64 or a double, text or blob as length (u32) and bytes, or nothing for null.
// The encoders are inline: reads inside a transaction image their rows cell by cell. The decoders read
// what crash recovery finds in the journal table, so they refuse a torn or damaged image
// (DamagedImage) and never read past its end. Internal to platform/data.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Database.h"

namespace tespr::sqlitedb {

struct DamagedImage : std::runtime_error {
    DamagedImage() : std::runtime_error("damaged journal image") {}
};

// An image of some columns only (the high bit of its count): an update's, whose undo writes back the
// columns it changed and leaves the others as they are. Otherwise the image is the whole row.
constexpr std::uint32_t someColumns = 0x80000000u;
// A whole-row image whose names are a layout's (the next bit of its count): the layout's id follows the
// count, and each column is its type and value alone, in the layout's order.
constexpr std::uint32_t namesInLayout = 0x40000000u;

inline void putU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// A column's name as an image spells it: its length, then the name.
inline std::string speltName(std::string_view name)
{
    std::string spelt;
    putU32(spelt, std::uint32_t(name.size()));
    spelt += name;
    return spelt;
}

inline void appendInteger(std::string& image, std::int64_t v)
{
    image += char(SQLITE_INTEGER);
    image.append(reinterpret_cast<const char*>(&v), 8);
}

// A page's cell as appendValue() writes the value it was read from, when SQLite held it as `type`;
// false otherwise.
inline bool appendCell(std::string& image, const RowPage& page, const RowPage::Cell& c, int type)
{
    char head[9];
    head[0] = char(type);
    const void* number = nullptr;
    switch (c.kind) {
    case RowPage::Kind::Integer:
    case RowPage::Kind::Decimal:
        if (type != SQLITE_INTEGER)
            return false;
        number = &c.integer;
        break;
    case RowPage::Kind::Real:
        if (type != SQLITE_FLOAT)
            return false;
        number = &c.real;
        break;
    case RowPage::Kind::Text: {
        if (type != SQLITE_TEXT)
            return false;
        const std::string_view text = page.text(c);
        const std::uint32_t bytes = std::uint32_t(text.size());
        std::memcpy(head + 1, &bytes, 4);
        image.append(head, 5);
        image.append(text);
        return true;
    }
    case RowPage::Kind::WideDecimal:
    case RowPage::Kind::Unread: return false;
    }
    std::memcpy(head + 1, number, 8);
    image.append(head, 9);
    return true;
}

inline void appendValue(std::string& image, sqlite3_stmt* row, int i)
{
    // The type and the number (or the text's length) go in with one append: rows are imaged cell by cell.
    const int type = sqlite3_column_type(row, i);
    char head[9];
    head[0] = char(type);
    if (type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(row, i);
        std::memcpy(head + 1, &v, 8);
        image.append(head, 9);
    } else if (type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(row, i);
        std::memcpy(head + 1, &v, 8);
        image.append(head, 9);
    } else if (type != SQLITE_NULL) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(row, i));
        const std::uint32_t bytes = std::uint32_t(sqlite3_column_bytes(row, i));
        std::memcpy(head + 1, &bytes, 4);
        image.append(head, 5);
        if (p)
            image.append(p, bytes);
    } else
        image += head[0];
}

// One column of a before-image: its spelt name, its type and its value; the version column's value
// also into `version`.
inline void appendColumn(std::string& image, sqlite3_stmt* row, int i, const std::string& name, std::int64_t& version)
{
    image += name;
    appendValue(image, row, i);
    if (sqlite3_column_type(row, i) == SQLITE_INTEGER && name.size() == 8 && name.compare(4, 4, "_ver") == 0)
        version = sqlite3_column_int64(row, i);
}

// A layout as stored: the count of its names, then each spelt name.
inline std::string layoutBlob(const std::vector<std::string>& speltNames)
{
    std::string names;
    putU32(names, std::uint32_t(speltNames.size()));
    for (const std::string& n : speltNames)
        names += n;
    return names;
}

// One column of a before-image, decoded.
struct ImageColumn {
    std::string name;
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    std::string t;
};

// Whether the image holds some columns only.
bool isPartialImage(std::string_view image);
// The layout an image names, or 0 for an image that spells its columns' names itself.
std::int64_t layoutOf(std::string_view image);
// A layout's names as stored.
std::vector<std::string> readLayout(std::string_view names);
// The image's columns; `layout` holds the names of an image that names a layout.
std::vector<ImageColumn> readImage(std::string_view image, const std::vector<std::string>* layout = nullptr);

// The columns a statement's before-images take: their spelt names, where the version is, and their
// layout with the rollback count it was found at.
struct ImageShape {
    std::vector<std::string> names;
    int version = -1;
    std::int64_t layout = 0;
    std::uint64_t epoch = 0;
};

} // namespace tespr::sqlitedb
