// A clerk on a copy of a posted company for the WC audits by employee and the overtime reports: a WC audit
// definition stored as the list would keep it, printed through the dispatcher straight to a recording
// printer, and the report's text lines read back; beside them the posted lines read with SQL of the test's
// own (PRDETAIL with its check's pay-period end from PRTRANS).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/earnings/SqlSums.h"

namespace tespr {
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString(); }
}

namespace tespr::wcaudittest {

// One posted wage line as the tests read it with SQL.
struct Line {
    int employee = 0, recordType = 0;
    std::string code, state, job, detailType, cost, glAccount, batch;
    Date date, periodEnd, checkPeriodEnd;
    Decimal reg, ovt, prem, amount, wcGross, regEarnings, ovtEarnings, premEarnings;
    double rate = 0;
    bool executive = false;
};

inline Decimal cents(const std::string& v) { return Decimal::fromParts(v.empty() ? 0 : std::stoll(v), 2); }

// A line's three hours as worked, in SQL: only hours lines (and handwritten distribution lines) have
// any; the hours of other pay and salary lines are the units a pay item was paid by.
inline std::string workedHours(const std::string& table)
{
    std::string out;
    for (const char* field : {"RegHours", "OvtHours", "PremiumHours"})
        out += std::string(out.empty() ? "" : ", ") + "CASE WHEN " + table + ".RecordType IN (1, 2) THEN " + table + "." +
               field + " ELSE 0 END";
    return out;
}

// Every hours, taxable other pay and salary line, with its check's period end and batch; its hours as worked.
inline std::vector<Line> postedWageLines(const std::filesystem::path& company)
{
    std::vector<Line> out;
    for (const auto& r : sqlRows(company,
                                 "SELECT d.EmployeeID, d.RecordType, d.WCID, d.WCState, d.JobID, d.DetailType, d.CostCode,"
                                 " t.BatchID, d.Date, d.PeriodEndDate, t.PeriodEndDate, " + workedHours("d") + ","
                                 " d.Amount, d.WCGross, d.RegEarnings, d.OvtEarnings, d.PremiumEarnings,"
                                 " d.RegRate, COALESCE(e.Executive, 0), d.GLAccount"
                                 " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID"
                                 " LEFT JOIN PREMP e ON e.EmployeeID = d.EmployeeID"
                                 " WHERE d.RecordType IN (1, 2, 3, 6)")) {
        Line l;
        l.employee = std::stoi(r[0]);
        l.recordType = std::stoi(r[1]);
        l.code = clip(r[2]);
        l.state = clip(r[3]);
        l.job = clip(r[4]);
        l.detailType = clip(r[5]);
        l.cost = r[6];
        l.batch = clip(r[7]);
        l.date = Date(std::stoi(r[8]));
        l.periodEnd = Date(std::stoi(r[9]));
        l.checkPeriodEnd = Date(std::stoi(r[10]));
        l.reg = cents(r[11]);
        l.ovt = cents(r[12]);
        l.prem = cents(r[13]);
        l.amount = cents(r[14]);
        l.wcGross = cents(r[15]);
        l.regEarnings = cents(r[16]);
        l.ovtEarnings = cents(r[17]);
        l.premEarnings = cents(r[18]);
        l.rate = r[19].empty() ? 0 : std::stod(r[19]);
        l.executive = r[20] == "1";
        l.glAccount = r[21];
        out.push_back(l);
    }
    return out;
}

// An amount of an export line back to its value ("1,234.50", "-3.00").
inline Decimal exported(const std::string& cell)
{
    std::string plainText;
    for (char ch : cell)
        if (ch != ',')
            plainText += ch;
    return plainText.empty() ? Decimal() : Decimal(plainText);
}

struct AuditClerk : ::testing::Test {
    explicit AuditClerk(std::filesystem::path company) : c(std::move(company))
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "DEM";
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        report::setPrinter(s, printer);
        definitionPrinting(s).PRINTPREVIEW = 0;
    }

    // A WC audit definition of `type` (2 by employee, 4 overtime by employee, 5 overtime by job).
    ULong definition(int type, const std::function<void(PRLIMITS&)>& edit = {})
    {
        PRLIMITS d{};
        d.USERID = "DEM";
        d.Report = std::string(kWcAuditFamily);
        d.ReportTitle = "Audit " + std::to_string(type);
        d.WCREPORTTYPE = type;
        d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 1;
        d.QUARTER = 1;
        d.ORIENTATION = "P";
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }

    // Prints the definition through the dispatcher; answers the report's text lines split at the tabs.
    std::vector<std::vector<std::string>> print(ULong id)
    {
        s.REPORTFILTER = std::to_string(id);
        callProcedure(s, "PRINTWCSERVER@F");
        std::vector<std::vector<std::string>> rows;
        for (const auto& line : report::reportState(s).RXQUEUE) {
            std::vector<std::string> cells;
            std::size_t from = 0;
            for (;;) {
                const auto tab = line.find('\t', from);
                cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
                if (tab == std::string::npos)
                    break;
                from = tab + 1;
            }
            rows.push_back(cells);
        }
        return rows;
    }

    // Whether a printed page shows this text.
    bool printed(const std::string& text) const
    {
        for (const auto& job : printer->jobs)
            for (const auto& page : job.pages)
                if (page.findText(text))
                    return true;
        return false;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
};

} // namespace tespr::wcaudittest
