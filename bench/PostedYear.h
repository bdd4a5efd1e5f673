// A large posted year for the report benchmarks: a company posted through the real windows and posting
// service (one of the tests' fixtures), its employees' rows copied by SQL into employees of new numbers,
// each copy one of the originals with its record ids and transaction numbers (and the voids naming them)
// past the last ones, until the company has the employees asked for. The benchmark makes it once and
// runs on that copy; the fixture itself is never changed.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace tespr::bench {

inline void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "");
        std::abort();
    }
}

inline long long number(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const long long n = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

inline bool hasTable(sqlite3* db, const std::string& table)
{
    return number(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='" + table + "'") != 0;
}

// The employees of `db` copied `copies` times over in the tables named (each keyed by EmployeeID, or by
// TransID alone for the rows of the checks, as PRTDED): a copy's employee numbers moved up past the
// company's highest (numbers with gaps keep their gaps), its RECORDID, DETAILID and TransID past the table's
// highest, a void's `Voided` past the highest transaction. A table the company never made is skipped.
inline void multiplyEmployees(const std::filesystem::path& folder, int copies,
                              std::initializer_list<const char*> tables = {"PREMP", "PRPRIOR", "PREMPD", "PRPRIORD",
                                                                           "PRTRANS"})
{
    if (copies <= 0)
        return;
    sqlite3* db = nullptr;
    sqlite3_open((folder / "company.db").c_str(), &db);
    const long long lowest = number(db, "SELECT MIN(EmployeeID) FROM PREMP");
    const long long highest = number(db, "SELECT MAX(EmployeeID) FROM PREMP");
    const long long span = highest - lowest + 1;
    const long long lastTrans = hasTable(db, "PRTRANS") ? number(db, "SELECT MAX(TransID) FROM PRTRANS") : 0;
    exec(db, "BEGIN");
    for (const char* table : tables) {
        if (!hasTable(db, table))
            continue;
        std::vector<std::string> columns;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(\"") + table + "\")").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        std::string names, values;
        bool byEmployee = false;
        for (const std::string& c : columns) {
            if (c == "_rid")
                continue;
            std::string v = "\"" + c + "\"";
            if (c == "EmployeeID")
                v = "EmployeeID + k.n * " + std::to_string(span), byEmployee = true;
            else if (c == "TransID")
                v = "TransID + k.n * " + std::to_string(lastTrans);
            else if (c == "RECORDID" || c == "DETAILID")
                v = c + " + k.n * " + std::to_string(number(db, "SELECT MAX(" + c + ") FROM " + table));
            else if (c == "Voided")
                v = "CASE WHEN Voided <> 0 THEN Voided + k.n * " + std::to_string(lastTrans) + " ELSE 0 END";
            names += (names.empty() ? "\"" : ", \"") + c + "\"";
            values += (values.empty() ? "" : ", ") + v;
        }
        exec(db, "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + std::to_string(copies) +
                     ") INSERT INTO \"" + table + "\" (" + names + ") SELECT " + values + " FROM \"" + table +
                     "\", k WHERE " +
                     (byEmployee ? "EmployeeID BETWEEN " + std::to_string(lowest) + " AND " + std::to_string(highest)
                                 : "TransID BETWEEN 1 AND " + std::to_string(lastTrans)) +
                     " ORDER BY k.n");
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// How many copies bring a company of `people` employees to at least `wanted`.
inline int copiesFor(long long people, long long wanted)
{
    return people <= 0 ? 0 : int((wanted + people - 1) / people) - 1;
}

} // namespace tespr::bench
