// Rows read in the running transaction from the files it holds, kept as their cells. No other session
// writes there until the transaction ends, and this session's own writes, rollbacks and undos forget
// what they touch, so a kept row is the stored one: it serves as its own before-image without a second
// read, and tells a save which columns it changes. Internal to platform/data.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

struct TableSql;

class KeptReads {
public:
    struct Row {
        std::int64_t version = 0;
        std::string cells;                // each schema column's type and value, as an image holds them
        std::vector<std::uint32_t> at;    // where each column's cell starts
        std::vector<int> only;            // a narrowed read's columns: the others' cells are not the stored ones

        void appendCell(std::string& image, std::size_t c) const
        {
            const std::size_t end = c + 1 < at.size() ? at[c + 1] : cells.size();
            image.append(cells, at[c], end - at[c]);
        }
        bool equal(std::size_t c, const Stored& v) const
        {
            const char* p = cells.data() + at[c];
            if (int(static_cast<unsigned char>(*p)) != v.type)
                return false;
            ++p;
            if (v.type == SQLITE_INTEGER)
                return std::memcmp(p, &v.integer, 8) == 0;
            if (v.type == SQLITE_FLOAT)
                return std::memcmp(p, &v.real, 8) == 0;
            if (v.type == SQLITE_NULL)
                return v.text.empty();
            std::uint32_t n = 0;
            std::memcpy(&n, p, 4);
            return n == v.text.size() && (n == 0 || std::memcmp(p + 4, v.text.data(), n) == 0);
        }
    };
    using Rows = std::unordered_map<std::int64_t, Row>;

    // Keeps the row `st` is on (its row id, version, then the schema's columns). `whole`: in a whole
    // transaction, where `page`'s last row is the row just read, whose cells serve where SQLite holds
    // the kind they were read as.
    void keep(const Schema& s, sqlite3_stmt* st, bool whole, const RowPage* page, const std::vector<int>& only);

    // The row as read, when its images can be made from it. A narrowed read serves only a save of the
    // same columns.
    const Row* forImages(const Schema& s, const TableSql& q, std::int64_t id, const std::vector<int>* only) const;
    // The kept row alone, for a save that only asks which columns changed (no image is made from it).
    const Row* row(const Schema& s, std::int64_t id, const std::vector<int>* only) const;
    // A table's kept rows; null when it has none.
    const Rows* of(const std::string& table) const;

    void forget(const std::string& table, std::int64_t id);
    void forget(const std::string& table) { rows_.erase(table); }
    void clear();

private:
    std::unordered_map<std::string, Rows> rows_;
    std::size_t bytes_ = 0;
};

} // namespace tespr::sqlitedb
