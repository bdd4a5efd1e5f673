// The raw side of a benchmark that sets the layer beside SQLite doing the same inserts: one table's rows as
// a company stored them, each value kept as SQLite gave it, and the one insert that puts them back.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/PageCache.h"

namespace tespr::bench {

struct RawRows {
    std::string table, insert;
    std::vector<std::vector<sqlite3_value*>> rows;

    // `columns` names the columns read and inserted, in _rid order; empty, every column as SELECT * gives.
    RawRows(sqlite3* db, std::string tableName, const std::vector<std::string>& columns = {})
        : table(std::move(tableName))
    {
        std::string names, marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", \"" : "\"") + columns[i] + "\"";
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        const std::string quoted = "\"" + table + "\"";
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + (columns.empty() ? std::string("*") : names) + " FROM " + quoted + " ORDER BY _rid").c_str(),
                           -1, &read, nullptr);
        if (!read)
            std::abort();
        const int count = sqlite3_column_count(read);
        if (columns.empty())
            for (int i = 0; i < count; ++i)
                marks += i ? ",?" : "?";
        insert = "INSERT INTO " + quoted + (columns.empty() ? std::string() : " (" + names + ")") + " VALUES (" + marks + ")";
        while (sqlite3_step(read) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < count; ++i)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
        }
        sqlite3_finalize(read);
    }
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;
    ~RawRows()
    {
        for (auto& row : rows)
            for (auto* v : row)
                sqlite3_value_free(v);
    }

    // Every row through one prepared statement; false when one is refused.
    bool insertAll(sqlite3* db) const
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
        if (!st)
            return false;
        bool ok = true;
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(st, int(i + 1), row[i]);
            ok = sqlite3_step(st) == SQLITE_DONE && ok;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return ok;
    }
};

// The names of a record schema's columns, in order.
template <class Schema>
std::vector<std::string> columnNames(const Schema& schema)
{
    std::vector<std::string> names;
    for (const auto& c : schema.columns)
        names.push_back(c.name);
    return names;
}

// A company's database opened for the raw side: normal sync and a 64 MB cache, as the layer opens it.
inline sqlite3* openRaw(const std::filesystem::path& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);
    return db;
}

} // namespace tespr::bench
