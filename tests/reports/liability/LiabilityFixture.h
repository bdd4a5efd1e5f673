// A clerk on a fresh copy of the audit company (tests/support/AuditCompany.h) for the liability definitions,
// their dispatcher and reports: the whole procedure table, previews answered with the export, the export
// read back as tab-separated cells, and sums made with SQL over the posted rows on a connection of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "reports/liability/Liability.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/AuditCompany.h"
#include "tests/support/PostedClerk.h"

namespace tespr {

using namespace testing::audit;

using Cells = std::vector<std::string>;

// An export file as its lines of cells, up to the "Report Parameters:" block (kept apart).
struct Exported {
    std::vector<Cells> lines;
    std::vector<std::string> parameters;

    // The lines whose cell `at` is `text`.
    std::vector<Cells> with(std::size_t at, const std::string& text) const
    {
        std::vector<Cells> out;
        for (auto& l : lines)
            if (l.size() > at && l[at] == text)
                out.push_back(l);
        return out;
    }
};

inline Exported readExported(const std::filesystem::path& file)
{
    Exported e;
    std::ifstream in(file, std::ios::binary);
    bool parameters = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "Report Parameters:") {
            parameters = true;
            continue;
        }
        if (parameters) {
            e.parameters.push_back(line);
            continue;
        }
        Cells cells;
        std::size_t at = 0;
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            cells.push_back(line.substr(at, tab - at));
        cells.push_back(line.substr(at));
        e.lines.push_back(std::move(cells));
    }
    return e;
}

// An exported amount ("1,234.56", "-12.00") as a decimal.
inline Decimal amount(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return digits.empty() ? Decimal() : Decimal(digits);
}

struct LiabilityCompany : ::testing::Test, testing::posted::PostedClerk {
    TestCompany& c = company;

    LiabilityCompany() : PostedClerk(copyOfAuditCompany())
    {
        c.clock().set(Date::fromYmd(2026, 3, 20));
        userRights(s).EXECPR = 1;
        // The PDF names the dispatcher takes go to the copy's folder.
        s.DATAPATH = c.folder().string();
        report::reportState(s).pdfFolder = report::PdfFolder::Company;
    }

    // A liability definition with the family's defaults, changed by `edit`.
    ULong definition(const std::function<void(PRLIMITS&)>& edit = {}, int type = 1)
    {
        PRLIMITS d{};
        d.Report = std::string(kLbAuditFamily);
        d.ReportTitle = "Liability audit";
        d.USERID = clerkUser;
        std::get<std::function<void(PRLIMITS&)>>(lbAuditFamily().defaults)(d);
        d.WCREPORTTYPE = static_cast<Byte>(type);
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }

    // The report of definition `id` run by the dispatcher, previewed and exported, read back.
    Exported exported(ULong id)
    {
        const auto file = c.folder() / "liability.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 1;
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PRINTLBSERVER(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
        return readExported(file);
    }

    // SQL over the posted lines that carry a liability code and are wage lines: `what` summed, grouped by
    // `by` (blank: one row), with `where` added.
    std::vector<std::vector<std::string>> sums(const std::string& what, const std::string& by = {},
                                               const std::string& where = {})
    {
        std::string sql = "SELECT " + (by.empty() ? std::string() : by + ", ") + what +
                          " FROM PRDETAIL WHERE trim(LiabID) <> '' AND (RecordType <= 3 OR RecordType = 6)" +
                          (where.empty() ? std::string() : " AND " + where) +
                          (by.empty() ? std::string() : " GROUP BY " + by + " ORDER BY " + by);
        return sqlRows(c.folder(), sql);
    }
};

} // namespace tespr
