// The earnings report's company: a copy of the posted company (tests/support/PostedCompany.h) with clerk
// DEM, who may see pay and executives, a recording printer and the PDF generator; its database opened
// beside the session so that a test sums the posted rows itself in SQL. Helpers save an earnings
// definition, run the report through the previewer's export (read back with Python's csv module) or its
// PDF (read back with pdftotext).
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Picture.h"
#include "reports/earnings/EarningsReport.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/support/PostedClerk.h"

namespace tespr {

using Rows = std::vector<std::vector<std::string>>;
using namespace testing::posted;

// An amount as the export writes it: two places, commas, a leading minus, never blank; from the cents the
// database keeps.
inline std::string money(long long cents) { return trim(format(Decimal::fromParts(cents, 2), "@n-19.2")); }
inline std::string money(const std::string& cents) { return money(cents.empty() ? 0LL : std::stoll(cents)); }
// A stored day number as the export writes a check's dates (month/day/two-digit year, blank for none).
inline std::string day(const std::string& number) { return trim(format(Date(std::stoi(number)), "@d1b")); }

struct EarningsCompany : PostedClerk {
    TestCompany& c = company;
    sqlite3* db = nullptr;

    EarningsCompany()
    {
        userRights(s).EXECPR = 1;
        report::reportState(s).pdfWriter = [](Session&, const report::Report&, const std::vector<std::string>& files,
                                              const report::PdfRequest& want) -> std::optional<std::string> {
            std::vector<report::PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*report::readMetafile(f));
            return report::writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
        };
        if (sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("no company database");
    }
    ~EarningsCompany() { sqlite3_close(db); }

    // The rows a query answers, every value as text.
    Rows sql(const std::string& query) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(db) + ": " + query);
        Rows out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto& row = out.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(st);
        return out;
    }
    // The same, each row by column name.
    std::vector<std::map<std::string, std::string>> records(const std::string& query) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(db) + ": " + query);
        std::vector<std::map<std::string, std::string>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto& row = out.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                row[sqlite3_column_name(st, i)] = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_finalize(st);
        return out;
    }
    long long number(const std::string& query) const
    {
        const auto rows = sql(query);
        return rows.empty() || rows[0].empty() || rows[0][0].empty() ? 0 : std::stoll(rows[0][0]);
    }

    // An earnings definition with the family's defaults (all employees by name, paid and unpaid checks,
    // inactive employees, the detail format), then the test's own choices.
    ULong definition(std::function<void(PRLIMITS&)> limits = {})
    {
        PRLIMITS d{};
        d.Report = "Earnings Detail";
        d.ReportTitle = "Crew earnings";
        d.USERID = clerkUser;
        d.PAIDEARNINGS = 1;
        d.UNPAIDEARNINGS = 1;
        d.SKIPNOEARNINGS = 1;
        d.PRINTINACTIVE = 1;
        d.PRINTORDER = "A";
        d.LABELFORMAT = "D";
        d.W2Filename = "All";
        d.WCREPORTTYPE = 1;
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }

    // Runs the report of definition `id`, previewed, through the previewer's export; the exported file's
    // rows as Python's csv module reads them (tab-separated).
    Rows exported(ULong id)
    {
        const auto file = c.folder() / "earnings.txt";
        std::filesystem::remove(file);
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PrintPREarnings(s);
        ui.done();
        return csvRows(file.string());
    }

    static Rows csvRows(const std::string& file)
    {
        const auto r = runTool({"python3", "-c",
                                "import csv, sys\n"
                                "with open(sys.argv[1], newline='') as f:\n"
                                "    for row in csv.reader(f, delimiter='\\t', quoting=csv.QUOTE_NONE):\n"
                                "        print('\\x1f'.join(row))\n",
                                file});
        Rows rows;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::size_t at = 0;
            for (std::size_t sep; (sep = line.find('\x1f', at)) != std::string::npos; at = sep + 1)
                cells.push_back(line.substr(at, sep - at));
            cells.push_back(line.substr(at));
            rows.push_back(cells);
        }
        return rows;
    }

    // The report of definition `id` as a PDF; the file's path.
    std::filesystem::path pdf(ULong id)
    {
        const auto file = c.folder() / "Earnings Detail Report.pdf";
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        ui.answerPreview(false, {.pdf = true});
        ui.answerFile(file.string());
        ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        PrintPREarnings(s);
        ui.done();
        return file;
    }
};

struct EarningsTest : ::testing::Test, EarningsCompany {};

// The rows from the first that begins with `first` (and has at least `cells` cells), up to `count` rows.
inline Rows rowsFrom(const Rows& rows, const std::string& first, std::size_t count, std::size_t from = 0)
{
    for (std::size_t i = from; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == first)
            return Rows(rows.begin() + long(i), rows.begin() + long(std::min(rows.size(), i + count)));
    return {};
}

inline bool hasRow(const Rows& rows, const std::vector<std::string>& row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

} // namespace tespr
