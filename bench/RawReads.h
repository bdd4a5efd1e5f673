// The raw side of a benchmark that sets a report beside SQLite making the same reads: the company's
// database opened read-only with the layer's cache setting, statements that must prepare, and every value
// a statement gives added up so that nothing read is left unused.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/PageCache.h"

namespace tespr::bench {

inline sqlite3* openReadOnly(const std::string& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);   // as the layer's connection
    return db;
}

// A read-only connection and the statements prepared on it, finalized with it.
class RawReader {
public:
    explicit RawReader(const std::string& file) : db_(openReadOnly(file)) {}
    RawReader(const RawReader&) = delete;
    RawReader& operator=(const RawReader&) = delete;
    ~RawReader()
    {
        for (auto* st : statements_)
            sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    // A statement the benchmark cannot do without: a failed prepare ends the run.
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            std::abort();
        statements_.push_back(st);
        return st;
    }

private:
    sqlite3* db_;
    std::vector<sqlite3_stmt*> statements_;
};

// The current row's columns from `from` on, added up (texts by their length).
inline long long columnSum(sqlite3_stmt* st, int from = 0)
{
    long long sum = 0;
    for (int i = from; i < sqlite3_column_count(st); ++i)
        sum += sqlite3_column_type(st, i) == SQLITE_TEXT ? sqlite3_column_bytes(st, i) : sqlite3_column_int64(st, i);
    return sum;
}

// Every row a statement gives, its columns added to `sum`, the statement reset; the rows read.
inline long long addRows(sqlite3_stmt* st, long long& sum)
{
    long long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        sum += columnSum(st);
    }
    sqlite3_reset(st);
    return rows;
}

} // namespace tespr::bench
