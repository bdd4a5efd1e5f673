// A large posted year for the report benchmarks: a company posted through the real windows and posting
// service (one of the tests' fixtures), its employees' rows copied by SQL into employees of new numbers,
// each copy one of the originals with its record ids and transaction numbers (and the voids naming them)
// past the last ones, until the company has the employees asked for. The benchmark makes it once and
// runs on that copy; the fixture itself is never changed.
#pragma once

#include <sqlite3.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

inline bool named(const std::string& column, const char* name)
{
    return column.size() == std::strlen(name) && strncasecmp(column.c_str(), name, column.size()) == 0;
}

// The employees of `db` copied `copies` times over in the tables named, each keyed by EmployeeID or, when
// it has none, by TransID (a check's deductions: the rows of the company's own checks are copied): copy k's
// employees numbered on from the highest, the company's count at a time, in the originals' order (so that
// numbers with gaps between them, 201 to 204 and 301, make no copy meet another); its record ids (RECORDID,
// DETAILID) and TransID past the table's highest, a void's `Voided` past the highest transaction. Column
// names match whatever their case. A table the company never made is skipped.
inline void multiplyEmployees(const std::filesystem::path& folder, int copies,
                              std::initializer_list<const char*> tables = {"PREMP", "PRPRIOR", "PREMPD", "PRPRIORD",
                                                                           "PRTRANS"})
{
    if (copies <= 0)
        return;
    sqlite3* db = nullptr;
    sqlite3_open((folder / "company.db").c_str(), &db);
    const long long people = number(db, "SELECT COUNT(*) FROM PREMP");
    const long long highest = number(db, "SELECT MAX(EmployeeID) FROM PREMP");
    if (highest + people * copies > 65535) {
        std::fprintf(stderr, "employee numbers past 65,535: %d copies of %lld employees\n", copies, people);
        std::abort();
    }
    const long long lastTrans = hasTable(db, "PRTRANS") ? number(db, "SELECT MAX(TransID) FROM PRTRANS") : 0;
    exec(db, "BEGIN");
    // Each original employee's place among them, from 0: a copy's number is past the highest by it.
    exec(db, "CREATE TEMP TABLE copied_employee AS SELECT e.EmployeeID AS copied_id, (SELECT COUNT(*) FROM PREMP o "
             "WHERE o.EmployeeID < e.EmployeeID) AS copied_place FROM PREMP e");
    for (const char* table : tables) {
        if (!hasTable(db, table))
            continue;
        std::vector<std::string> columns;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(\"") + table + "\")").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        std::string names, values, employee, trans;
        for (const std::string& c : columns) {
            if (c == "_rid")
                continue;
            const std::string q = "\"" + c + "\"";
            std::string v = q;
            if (named(c, "EmployeeID")) {
                v = std::to_string(highest + 1 - people) + " + k.n * " + std::to_string(people) + " + copied_place";
                employee = q;
            } else if (named(c, "TransID")) {
                v = q + " + k.n * " + std::to_string(lastTrans);
                trans = q;
            } else if (named(c, "RECORDID") || named(c, "DETAILID")) {
                v = q + " + k.n * " + std::to_string(number(db, "SELECT MAX(" + q + ") FROM \"" + table + "\""));
            } else if (named(c, "Voided")) {
                v = "CASE WHEN " + q + " <> 0 THEN " + q + " + k.n * " + std::to_string(lastTrans) + " ELSE 0 END";
            }
            names += (names.empty() ? "" : ", ") + q;
            values += (values.empty() ? "" : ", ") + v;
        }
        std::string from;
        if (!employee.empty())
            from = std::string("\"") + table + "\" JOIN copied_employee ON copied_id = \"" + table + "\"." + employee + ", k";
        else if (!trans.empty())
            from = std::string("\"") + table + "\", k WHERE " + trans + " BETWEEN 1 AND " + std::to_string(lastTrans);
        else {
            std::fprintf(stderr, "%s has neither EmployeeID nor TransID\n", table);
            std::abort();
        }
        exec(db, "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + std::to_string(copies) +
                     ") INSERT INTO \"" + table + "\" (" + names + ") SELECT " + values + " FROM " + from + " ORDER BY k.n");
    }
    exec(db, "DROP TABLE copied_employee");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// `folder`'s company grown to at least `wanted` employees by copies of its own, in the tables named.
inline void growEmployees(const std::filesystem::path& folder, long long wanted,
                          std::initializer_list<const char*> tables = {"PREMP", "PRPRIOR", "PREMPD", "PRPRIORD",
                                                                       "PRTRANS"})
{
    sqlite3* db = nullptr;
    sqlite3_open((folder / "company.db").c_str(), &db);
    const long long people = number(db, "SELECT COUNT(*) FROM PREMP");
    sqlite3_close(db);
    multiplyEmployees(folder, people <= 0 ? 0 : int((wanted + people - 1) / people) - 1, tables);
}

// One statement on the company of `folder` (a setting the benchmark's year needs, as a clerk would set it).
inline void execIn(const std::filesystem::path& folder, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open((folder / "company.db").c_str(), &db);
    exec(db, sql);
    sqlite3_close(db);
}

} // namespace tespr::bench
