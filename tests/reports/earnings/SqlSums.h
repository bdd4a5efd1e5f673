// Figures the tests sum with SQL straight from a company's database, beside the library's own reading: a
// DECIMAL field is stored as its value times ten to its places, a REAL as itself.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr {

// The rows of a query, each column as its text (NULL as "").
inline std::vector<std::vector<std::string>> sqlRows(const std::filesystem::path& company, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((company / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the company database");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("bad query " + sql + ": " + why);
    }
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* text = sqlite3_column_text(st, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// A query's single whole number (a sum of a DECIMAL column), as the amount it stands for.
inline Decimal sqlAmount(const std::filesystem::path& company, const std::string& sql, int places = 2)
{
    const auto rows = sqlRows(company, sql);
    if (rows.empty() || rows[0].empty() || rows[0][0].empty())
        return Decimal::fromParts(0, places);
    return Decimal::fromParts(std::stoll(rows[0][0]), places);
}

} // namespace tespr
