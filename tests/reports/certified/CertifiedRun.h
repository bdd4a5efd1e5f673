// A clerk printing the certified payroll of the job company (tests/support/JobCompany.h): clerk DEM, who may
// see pay amounts, on a fresh copy; the previewer's Print answered so that the pages land on a recording
// printer; the closing prompts (payment date, payroll numbers) noted and answered in their own windows.
// And what the tests check against: the posted rows summed here in SQL, the report's export lines, the
// printed pages' texts, and PDFs read back with pdftotext.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/certified/Certified.h"
#include "reports/certified/ComplianceData.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/certified/ClosingPrompts.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/JobCompany.h"

namespace tespr::certifiedtests {

using namespace testing::jobs;
using Cells = std::vector<std::string>;

inline Date day(int month, int d) { return Date::fromYmd(2025, month, d); }
inline std::string dayNumber(Date d) { return std::to_string(d.dayNumber()); }
// The qualifying posted lines of a job's week, as the report's selection reads them: hours, other pay and
// salary lines with a craft, of checks that are neither voided nor voiding entries.
inline std::string postedLines(const std::string& job, Date periodEnd)
{
    return "FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE d.JobID = '" + job + "' AND d.Date BETWEEN " +
           dayNumber(periodEnd - 6) + " AND " + dayNumber(periodEnd) +
           " AND d.RecordType IN (1, 3, 6) AND d.CertID <> '' AND t.Voided = 0 AND instr(t.CheckNo, ':') = 0";
}

// A definition's job range of one job.
inline void onlyJob(PRLIMITS& d, const char* job)
{
    d.SELECTEDJOBS = 1;
    d.JobFrom = job;
    d.JobTo = job;
}

struct CertifiedRun : ::testing::Test {
    CertifiedRun() : c(copyOfJobCompany())
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = clerkUser;
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        report::setPrinter(s, printer);
        report::reportState(s).pdfWriter = pagesAsPdf();
        c.clock().set(day(2, 12));
        answerClosingPrompts(s, ui, prompts);
    }

    // A certified definition over the weeks from `from` to `to`, every job, craft, cost code and employee.
    ULong definition(const char* type, Date from, Date to, const std::function<void(PRLIMITS&)>& edit = {})
    {
        PRLIMITS d{};
        d.USERID = clerkUser;
        d.Report = "Certified";
        d.ReportTitle = "Weekly certified";
        d.REPORTTYPE = type;
        d.LABOR = 3;
        d.DATEFROM = from;
        d.DATETO = to;
        d.W2YEAR = 5;
        d.PRIORYEAR = 1;            // employees identified by their number
        d.PRINTINACTIVE = 1;
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }

    // Runs the report of the definition: the preview question answered yes and the previewer's Print pressed
    // (`print` false: closed without printing); each statement the run ends with is printed the same way.
    void run(ULong id, int statements = 0, bool print = true)
    {
        s.REPORTFILTER = std::to_string(id);
        s.PDFFILENAME = (c.folder() / "Payroll Certification Report.pdf").string();
        for (int i = 0; i <= statements; ++i) {
            ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
            ui.answerPreview(print);
        }
        PrintCertifiedReportLand(s);
    }

    // The report's export lines, split into cells.
    std::vector<Cells> exported()
    {
        std::vector<Cells> out;
        for (const std::string& line : report::reportState(s).RXQUEUE) {
            Cells cells;
            std::size_t at = 0;
            for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
                cells.push_back(line.substr(at, tab - at));
            cells.push_back(line.substr(at));
            out.push_back(std::move(cells));
        }
        return out;
    }

    Decimal sql(const std::string& query, int places = 2) { return sqlAmount(c.folder(), query, places); }
    std::vector<std::vector<std::string>> rows(const std::string& query) { return sqlRows(c.folder(), query); }

    // Gives one posted line another craft, as a clerk's repair of the line would: the carpenter's Monday on
    // the civic job in the month's end week, so that her check of that week pays two crafts on one job.
    void splitCarpentersCheck()
    {
        auto& d = s.buffer<PRDETAIL>();
        for (auto& line : walk(s, PRDET::KEYDATEJOB).where(&PRDETAIL::Date_, Condition::Eq, day(1, 27))) {
            (void)line;
            if (clip(d.JobID.view()) == californiaJob && d.EmployeeID == carpenter && d.RecordType == 1) {
                d.CertID = apprenticeCraft;
                ASSERT_EQ(put(On<PRDETAIL>(s)), err::None);
                return;
            }
        }
        FAIL() << "no Monday line of the carpenter on the civic job";
    }

    static std::string amount(const Decimal& v) { return trim(format(v, "@n-19.2")); }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    std::vector<std::string> prompts;
};

} // namespace tespr::certifiedtests
