// A clerk on a fresh copy of the audit company (tests/support/AuditCompany.h) for the WC audit
// definitions, the dispatcher and the audit reports: clerk DEM who sees executive pay, a recording printer,
// PDFs written from the pages into the company's folder; WC definitions stored as the form stores them;
// a run that prints from the previewer and hands back the report's export lines; and SQL sums of the posted
// lines made here, beside the report's reading.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/AuditCompany.h"
#include "tests/support/PostedClerk.h"

namespace tespr::wcaudittests {

using namespace testing::audit;
using Rows = std::vector<std::vector<std::string>>;

inline std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos)
            return out;
        from = tab + 1;
    }
}
// An export amount ("n-19.2": thousands separated by commas).
inline Decimal amount(std::string cell)
{
    std::erase(cell, ',');
    return cell.empty() ? Decimal() : Decimal(cell);
}

// N amounts of an SQL row from column `from` on: sums of DECIMAL(.., 2) columns, stored in cents.
template <std::size_t N>
std::array<Decimal, N> centColumns(const std::vector<std::string>& row, std::size_t from)
{
    std::array<Decimal, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = Decimal::fromParts(row.at(from + i).empty() ? 0 : std::stoll(row.at(from + i)), 2);
    return out;
}

struct AuditCompany : testing::posted::PostedClerk {
    TestCompany& c = company;

    AuditCompany() : PostedClerk(copyOfAuditCompany())
    {
        report::reportState(s).pdfWriter = pagesAsPdf();
        report::reportState(s).pdfFolder = report::PdfFolder::Company;
        s.DATAPATH = c.folder().string();
        userRights(s).EXECPR = 1;
        company.clock().set(Date::fromYmd(lastYear, 2, 20));
    }

    // A WC definition as the form stores a new one, then as `edit` changes it.
    ULong definition(int type, const std::function<void(PRLIMITS&)>& edit = {})
    {
        PRLIMITS d{};
        d.Report = std::string(kWcAuditFamily);
        d.ReportTitle = "Insurer's audit";
        d.USERID = testing::posted::clerkUser;
        d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 1;
        d.QUARTER = 1;
        d.ORIENTATION = "P";
        d.BarColor = 14155735;
        d.WCREPORTTYPE = static_cast<Byte>(type);
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }

    // The definition run through the dispatcher as the list's Print runs it, printed from the previewer;
    // the report's export lines, split into cells.
    Rows run(ULong id)
    {
        auto& PRLIM = s.buffer<PRLIMITS>();
        PRLIM.LimitID = id;
        EXPECT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(true);
        PRINTWCSERVER(s);
        ui.done();
        Rows rows;
        for (const std::string& line : report::reportState(s).RXQUEUE)
            rows.push_back(cells(line));
        return rows;
    }

    Decimal sql(const std::string& query, int places = 2) { return sqlAmount(c.folder(), query, places); }
    Rows sqlTable(const std::string& query) { return sqlRows(c.folder(), query); }
};

// The lines the audits count: wage lines (hours, other pay, salary).
inline constexpr const char* kWageLines = "RecordType IN (1, 2, 3, 6)";

} // namespace tespr::wcaudittests
