// The exports as a clerk makes them: the certified payroll report run from its definition on the job company
// with each export kind. The CSV file read back by Python's csv module holds one line per printed craft line,
// its daily hours adding up to the regular, overtime and premium hours of the posted lines (a voided check and
// its reversal left out, as the report leaves them); the eCPR and TransXML files, one per job and week, are
// read by xmllint, the week without work included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/certified/ExportLines.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/JobCompany.h"

namespace tespr::certified_export_run_test {
namespace {

namespace fs = std::filesystem;
namespace ex = testing::certified_exports;
namespace jobs = testing::jobs;

struct ExportRun : ::testing::Test {
    TestCompany c{jobs::copyOfJobCompany()};
    ScriptUi ui;
    Session& s = c.session();
    fs::path folder = c.folder() / "exports";
    const Date from = Date::fromYmd(jobs::year, jobs::monthEndWeekMonth, jobs::monthEndWeekDay);
    const Date to = Date::fromYmd(jobs::year, jobs::lastWeekMonth, jobs::lastWeekDay);

    ExportRun()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = jobs::clerkUser;
        userRights(s).EXECPR = 1;
        report::setPrinter(s, std::make_shared<report::RecordingPrinter>());
        fs::create_directories(folder);
    }

    // The files the run wrote, in the order they were offered to the viewer.
    std::vector<fs::path> run(int exportKind)
    {
        PRLIMITS d{};
        d.Report = "Certified";
        d.ReportTitle = "Exports";
        d.USERID = jobs::clerkUser;
        d.REPORTTYPE = "C";
        d.DATEFROM = from;
        d.DATETO = to;
        d.W2YEAR = 1;
        d.PRINTINACTIVE = 1;
        d.MATERIAL = static_cast<Byte>(exportKind);
        d.W2Filename = folder.string();
        const PRLIMITS added = c.add(d);
        s.buffer<PRLIMITS>() = added;
        s.REPORTFILTER = std::to_string(added.LimitID);
        definitionPrinting(s).PRINTPREVIEW = 0;
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
        callProcedure(s, "PRINTCERTSERVER@F");
        ui.done();
        std::vector<fs::path> files;
        for (const auto& r : c.shell().runs)
            if (r.program == "xdg-open" && r.args.size() == 1 && fs::path(r.args[0]).parent_path() == folder)
                files.emplace_back(r.args[0]);
        return files;
    }

    // The job lines of the run's weeks on certified jobs, of checks that are no void nor a void's reversal.
    std::string paidLines(const std::string& what)
    {
        return "SELECT " + what + " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID JOIN JCHEADER j ON "
               "j.JOBID = d.JobID COLLATE NOCASE WHERE t.Voided = 0 AND j.CertifiedJob = 1 AND d.RecordType = 1 AND "
               "d.Date >= " + std::to_string((from - 6).dayNumber()) + " AND d.Date <= " + std::to_string(to.dayNumber());
    }
};

TEST_F(ExportRun, CsvLinesAddUpToThePostedHours)
{
    const auto files = run(1);
    ASSERT_EQ(files.size(), 1u);
    const char* root = std::getenv("TESPR_SOURCE_DIR");
    const std::string script = std::string(root ? root : ".") + "/tests/reports/certified/read_csv.py";
    const nlohmann::json rows = nlohmann::json::parse(ex::commandOutput({"python3", script, files[0].string()}));
    ASSERT_GE(rows.size(), 2u);
    Decimal hours;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 41u) << i;
        EXPECT_TRUE(std::string(rows[i][3]).starts_with("000-00-")) << "only the SSN's last four digits";
        for (int column = 6; column < 27; ++column)
            hours += Decimal(std::string(rows[i][column]));
        // A fringe paid in cash is part of the gross, never a negative deduction.
        EXPECT_GE(Decimal(std::string(rows[i][38])), Decimal()) << "deductions of line " << i;
    }
    EXPECT_EQ(hours, sqlAmount(c.folder(), paidLines("SUM(d.RegHours + d.OvtHours + d.PremiumHours)")));
    // One line per employee, check and craft of a job's week.
    const auto crafts = sqlRows(c.folder(), paidLines("COUNT(DISTINCT d.TransID || '/' || d.JobID || '/' || d.CertID)"));
    EXPECT_EQ(std::to_string(rows.size() - 1), crafts.at(0).at(0));
}

TEST_F(ExportRun, XmlFilesOfEveryJobAndWeek)
{
    const std::string fein = sqlRows(c.folder(), "SELECT FedTaxID FROM SYSTEMS").at(0).at(0);
    const std::string last4 = fein.size() > 4 ? fein.substr(fein.size() - 4) : fein;
    struct Kind {
        int material;
        const char* root;
        std::string (*week)(Date);
    };
    const Kind kinds[] = {
        {2, "CPR:eCPR",
         [](Date d) {
             char t[8];
             std::snprintf(t, sizeof t, "%02d%02d%02d", d.month(), d.day(), d.year() % 100);
             return std::string(t);
         }},
        {3, "Payroll", [](Date d) { return certified::isoDate(d); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.material);
        c.shell().runs.clear();
        const auto files = run(k.material);
        std::set<std::string> names;
        for (const fs::path& f : files) {
            names.insert(f.filename().string());
            EXPECT_EQ(ex::xmllintComplaint(f), "") << f;
            pugi::xml_document doc;
            EXPECT_TRUE(doc.load_file(f.c_str()));
            EXPECT_TRUE(doc.child(k.root)) << f;
            for (auto other : doc.select_nodes("//CPR:other"))
                EXPECT_GE(Decimal(std::string(other.node().text().get())), Decimal()) << f;
            // The California job's week without work says so and lists nobody.
            if (k.material == 2 && f.filename() == last4 + "_" + jobs::californiaProjectId + "_" + k.week(to) + ".xml") {
                EXPECT_EQ(ex::textOf(doc, "CPR:statementOfNP"), "true");
                EXPECT_FALSE(doc.child(k.root).child("CPR:payrollInfo").child("CPR:employees"));
            }
        }
        std::set<std::string> expected;
        for (const char* project : {jobs::californiaProjectId, jobs::nevadaProjectId})
            for (Date week : {from, to})
                expected.insert(last4 + "_" + project + "_" + k.week(week) + ".xml");
        EXPECT_EQ(names, expected);
        for (const fs::path& f : files)
            fs::remove(f);
    }
}

} // namespace
} // namespace tespr::certified_export_run_test
