// The earnings report's company: a copy of the posted company (tests/support/PostedCompany.h) with clerk
// DEM, who may see pay and executives, a recording printer and the PDF generator; its database opened
// beside the session so that a test sums the posted rows itself in SQL. Helpers save an earnings
// definition, run the report through the previewer's export (read back line by line) or its
// PDF (read back with pdftotext).
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Picture.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "reports/earnings/EarningsReport.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportRuns.h"
#include "tests/support/ReportingCompany.h"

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

    explicit EarningsCompany(std::filesystem::path folder = copyOfPostedCompany()) : PostedClerk(std::move(folder))
    {
        userRights(s).EXECPR = 1;
        // The library's own PDF generator, as every report's PDF is made.
        installPdfReports(s);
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
        std::get<std::function<void(PRLIMITS&)>>(earningsFamily().defaults)(d);
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }

    // Runs the report of definition `id`, previewed, through the previewer's export; the exported file's
    // rows.
    Rows exported(ULong id)
    {
        const auto file = c.folder() / "earnings.txt";
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        testing::runToExport(s, ui, file, PrintPREarnings, [this] { askedToPreview(); });
        return csvRows(file.string());
    }

    static Rows csvRows(const std::string& file) { return exportRows(file); }

    // The report of definition `id` as a PDF; the file's path.
    std::filesystem::path pdf(ULong id)
    {
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        const auto file = c.folder() / "Earnings Detail Report.pdf";
        testing::runToPdf(c, ui, file, PrintPREarnings, [this] { askedToPreview(); });
        return file;
    }
    // The clerk's Yes when the report asks whether to preview it.
    void askedToPreview() { ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1); }
};

struct EarningsTest : ::testing::Test, EarningsCompany {};

// The reporting company: a void and its reversal, an executive paid in a locality, the carpenter's fringes.
struct ReportingTest : ::testing::Test, EarningsCompany {
    ReportingTest() : EarningsCompany(testing::reporting::copyOfReportingCompany()) {}
};

inline bool hasRow(const Rows& rows, const std::vector<std::string>& row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

inline const std::string kChecks =
    "SELECT t.*, t.GrossPay - t.NonTaxPay AS Gross, "
    "t.GrossPay - t.NonTaxPay - t.RegEarnings - t.OvtEarnings - t.PremiumEarnings AS Other "
    "FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID ";
// Employees in the name key's order, each one's checks newest first.
inline const std::string kPrintOrder = " ORDER BY upper(e.LastName), upper(e.FirstName), t.TransID DESC";
inline const std::string kDashes256(256, '-');

using Record = std::map<std::string, std::string>;

// A check's three lines as the posted row gives them. The posting keeps non-taxable pay inside the gross:
// the report's gross and other earnings are without it.
inline Rows checkLines(const Record& t)
{
    const std::string paid = t.at("Paid") != "0" ? "PAID CK# " + t.at("CheckNo") : "UNPAID";
    return {{paid, day(t.at("PeriodEndDate")), money(t.at("RegHours")), money(t.at("RegEarnings")), money(t.at("Other")),
             money(t.at("NonTaxPay")), money(t.at("Gross")), money(t.at("FedWages")), "Federal:", money(t.at("Federal")),
             "Social Sec:", money(t.at("SSWithheld")), money(t.at("NetPay"))},
            {"", "", money(t.at("OvtHours")), money(t.at("OvtEarnings")), "", "", "", "", "State:", money(t.at("State")),
             "Medicare:", money(t.at("MCWithheld"))},
            {day(t.at("CheckDate")), "", money(t.at("PremiumHours")), money(t.at("PremiumEarnings")), "", "", "", "",
             "Local:", money(t.at("Local")), "SDI:", money(t.at("SDIWithheld"))}};
}

// The totals' lines of a sum over checks (employee or report).
inline Rows totalLines(const std::string& first, const Record& t)
{
    Rows r = checkLines(t);
    r[0][0] = first;
    r[0][1] = "";
    r[2][0] = "";
    return r;
}

inline const std::string kSums =
    "SELECT SUM(RegHours) RegHours, SUM(RegEarnings) RegEarnings, SUM(OvtHours) OvtHours, SUM(OvtEarnings) OvtEarnings, "
    "SUM(PremiumHours) PremiumHours, SUM(PremiumEarnings) PremiumEarnings, SUM(NonTaxPay) NonTaxPay, "
    "SUM(GrossPay - NonTaxPay) Gross, SUM(GrossPay - NonTaxPay - RegEarnings - OvtEarnings - PremiumEarnings) Other, "
    "SUM(FedWages) FedWages, SUM(Federal) Federal, SUM(SSWithheld) SSWithheld, SUM(MCWithheld) MCWithheld, "
    "SUM(State) State, SUM(Local) Local, SUM(SDIWithheld) SDIWithheld, SUM(NetPay) NetPay, "
    "SUM(SSAccrued) SSAccrued, SUM(MCAccrued) MCAccrued, SUM(WCAccrued) WCAccrued, SUM(LiabAccrued) LiabAccrued, "
    "SUM(FedUnemp) FedUnemp, SUM(StateUnempAccr) StateUnempAccr, 'PAID' Paid, '' CheckNo, '0' PeriodEndDate, "
    "'0' CheckDate FROM PRTRANS ";

// The check blocks of an export, each its three lines of figures.
inline std::vector<Rows> checkBlocks(const Rows& rows)
{
    std::vector<Rows> out;
    for (std::size_t i = 0; i + 3 < rows.size(); ++i)
        if (rows[i] == std::vector<std::string>{kDashes256} && rows[i + 1][0] != "Employee Totals:")
            out.push_back(Rows(rows.begin() + long(i) + 1, rows.begin() + long(i) + 4));
    return out;
}

// The rows after the first heading `head` found at or after `from`, up to the next row of one cell.
inline Rows listAfter(const Rows& rows, const std::string& head, std::size_t from = 0)
{
    Rows out;
    for (std::size_t i = from; i < rows.size(); ++i)
        if (rows[i] == std::vector<std::string>{head}) {
            for (std::size_t j = i + 1; j < rows.size() && rows[j].size() == 2; ++j)
                out.push_back(rows[j]);
            return out;
        }
    return out;
}

inline std::size_t indexOf(const Rows& rows, const std::string& first, std::size_t from = 0)
{
    for (std::size_t i = from; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == first)
            return i;
    return rows.size();
}

// Every section on, so that each is exported.
inline void everything(PRLIMITS& d)
{
    d.DEFERREDCOMPENSATION = 1;
    d.INCLUDEDEDUCTIONSUMMARY = 1;
    d.INCLUDEOTHER = 1;
    d.INCLUDEFRINGES = 1;
    d.BURDEN = 1;
    d.SELECTEDWCID = 1;
    d.INCLUDEADDRESSINFO = 1;
    d.OTHERINCOME = 1;
}

} // namespace tespr
