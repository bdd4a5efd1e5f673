// A made company's database read by plain SQL, on a fresh copy that goes when the reader does: tests check
// the posted rows with sums they make themselves, never through the code under test. Money is kept in
// cents, as whole numbers.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Schema.h"

namespace tespr::testing {

class CompanyDatabase {
public:
    // Takes the copy's folder and removes it when done; `removeAtEnd` false reads a company a test has
    // open (its own copy, which its TestCompany removes) as it stands.
    explicit CompanyDatabase(std::filesystem::path copy, bool removeAtEnd = true)
        : folder_(std::move(copy)), remove_(removeAtEnd)
    {
        if (sqlite3_open_v2((folder_ / "company.db").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            if (remove_)
                std::filesystem::remove_all(folder_);
            throw std::runtime_error("cannot open the database of " + folder_.string());
        }
    }
    ~CompanyDatabase()
    {
        sqlite3_close(db_);
        if (remove_)
            std::filesystem::remove_all(folder_);
    }
    CompanyDatabase(const CompanyDatabase&) = delete;
    CompanyDatabase& operator=(const CompanyDatabase&) = delete;

    // The rows of a query, every cell as text.
    std::vector<std::vector<std::string>> rows(const std::string& sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        std::vector<std::vector<std::string>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            out.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                out.back().push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(st);
        return out;
    }

    // The rows of a query, every cell a whole number (cents, ids, day numbers; NULL is 0).
    std::vector<std::vector<long long>> numbers(const std::string& sql) const
    {
        std::vector<std::vector<long long>> out;
        for (auto& r : rows(sql)) {
            out.emplace_back();
            for (auto& cell : r)
                out.back().push_back(cell.empty() ? 0 : std::stoll(cell));
        }
        return out;
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool remove_ = true;
    sqlite3* db_ = nullptr;
};

// The decimal columns of a file (money and hours): a reversal turns every one of them round.
inline std::vector<std::string> decimalColumns(const Schema& schema)
{
    std::vector<std::string> out;
    for (const Column& c : schema.columns)
        if (schema.fields[c.field].type == FieldType::Decimal)
            out.push_back(c.name);
    return out;
}

} // namespace tespr::testing
