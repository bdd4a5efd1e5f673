// The liability dispatcher: the definition REPORTFILTER names is read by id whatever the buffer holds; its
// parameter lines with the family's labels and its user-defined switch go to the liability module (not the
// WC one); the PDF name is the family's, unique per run in the clerk's folder; each type calls its report,
// which runs to its printed pages.
#include <map>

#include "core/library/Library.h"
#include "tests/reports/liability/LiabilityFixture.h"

namespace tespr {
namespace {

struct Dispatcher : LiabilityCompany {
    struct Call {
        std::string procedure, title, pdf;
        std::vector<std::string> lines;
        bool userDefined = false;
    };
    std::vector<Call> calls;

    // Notes what the dispatcher hands each report; the report itself then runs and prints.
    Dispatcher()
    {
        for (const char* report : {"PRINTLBAUDITJOB@F", "PRINTLBAUDITEMPLOYEE@F", "PRINTLBAUDITSTATE@F",
                                   "PRINTLBAUDITOVEREMPLOYEE@F", "PRINTLBAUDITOVERJOB@F"})
            spyProcedure(s, report, [this, report](Session& x) {
                const auto& m = lbAuditModule(x);
                std::vector<std::string> lines;
                for (auto& l : m.LimitLines)
                    if (!l.empty())
                        lines.push_back(l);
                calls.push_back({report, clip(x.buffer<PRLIMITS>().ReportTitle.view()), x.PDFFILENAME, lines,
                                 m.EmployeeUDActive});
            });
    }
    // `runs`: a report is expected to run, printed from its previewer.
    void dispatch(ULong id, bool runs = true)
    {
        s.REPORTFILTER = std::to_string(id);
        printer->jobs.clear();
        if (runs)
            ui.answerPreview(true);
        PRINTLBSERVER(s);
        ui.done();
    }
    // The report ran to its end: its pages were printed, the last naming the stored definition's title.
    void expectPrinted(const std::string& procedure, const std::string& title)
    {
        ASSERT_EQ(printer->jobs.size(), 1u);
        // The print job carries the report's own title, not its procedure's name.
        const std::map<std::string, std::string> captions = {
            {"PRINTLBAUDITJOB@F", "General Liability Audit by Job"},
            {"PRINTLBAUDITEMPLOYEE@F", "General Liability Audit by Employee"},
            {"PRINTLBAUDITSTATE@F", "General Liability Audit by State"},
            {"PRINTLBAUDITOVEREMPLOYEE@F", "Overtime Report by Employee"},
            {"PRINTLBAUDITOVERJOB@F", "Overtime Report by Job"}};
        EXPECT_EQ(printer->jobs[0].job.title, captions.at(procedure));
        EXPECT_NE(printer->jobs[0].pages.back().findText("Report Title: " + title), nullptr) << title;
    }
};

TEST_F(Dispatcher, EachTypeCallsItsReportWithTheFamilysLinesAndPdfName)
{
    const Date from = Date::fromYmd(2025, 3, 1), to = Date::fromYmd(2025, 3, 31);
    const char* reports[] = {"PRINTLBAUDITJOB@F", "PRINTLBAUDITEMPLOYEE@F", "PRINTLBAUDITSTATE@F",
                             "PRINTLBAUDITOVEREMPLOYEE@F", "PRINTLBAUDITOVERJOB@F"};
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(type);
        calls.clear();
        dispatch(definition(
            [&](PRLIMITS& d) {
                d.SELECTEDDATES = 1;
                d.DATEFROM = from;
                d.DATETO = to;
                d.SELECTEDWCID = 1;
                d.WCIDFrom = "L100";
                d.WCIDTo = "L100";
                d.SELECTEDJOBS = 1;
                d.JobFrom = "CIVIC";
                d.JobTo = "LAKEPS";
            },
            type));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].procedure, reports[type - 1]);
        EXPECT_EQ(std::filesystem::path(calls[0].pdf).filename().string().rfind("General Liability Audit Report", 0), 0u);
        const std::vector<std::string> expected{"Payroll > Reports > General Liability Audit", "Report Title: Liability audit",
                                                "Jobs: CIVIC TO LAKEPS", "Dates: 03/01/25 TO 03/31/25",
                                                "General Liability Craft Codes: L100 TO L100"};
        EXPECT_EQ(calls[0].lines, expected);
        EXPECT_FALSE(calls[0].userDefined);
        expectPrinted(reports[type - 1], "Liability audit");
    }
    // The WC family's module keeps nothing of these runs.
    EXPECT_TRUE(wcAuditModule(s).LimitLines[0].empty());
}

TEST_F(Dispatcher, ThePdfNameOfARunIsOneNoOtherFileHasAndAnUnusedOneIsGivenBack)
{
    const auto taken = c.folder() / "General Liability Audit Report.pdf";
    std::ofstream(taken) << "another run's PDF";
    const ULong id = definition();
    dispatch(id);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::filesystem::path(calls[0].pdf), c.folder() / "General Liability Audit Report (2).pdf");
    // The report wrote no PDF: the name is free again, and the other file is untouched.
    EXPECT_FALSE(std::filesystem::exists(calls[0].pdf));
    EXPECT_TRUE(std::filesystem::exists(taken));
    EXPECT_TRUE(lbAuditModule(s).reservedPdf.empty());
}

TEST_F(Dispatcher, TheStoredDefinitionDecidesAndAMissingOneRunsNothing)
{
    const ULong stored = definition([](PRLIMITS& d) { d.ReportTitle = "Stored"; });
    s.buffer<PRLIMITS>().ReportTitle = "In the buffer";
    s.buffer<PRLIMITS>().WCREPORTTYPE = 3;
    dispatch(stored);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "Stored");
    EXPECT_EQ(calls[0].procedure, "PRINTLBAUDITJOB@F");
    expectPrinted("PRINTLBAUDITJOB@F", "Stored");

    ui.expectMessage("General Liability Audit", "The report definition could not be found.");
    dispatch(stored + 100, false);
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    // A type no report has runs nothing.
    dispatch(definition({}, 9), false);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(printer->jobs.empty());
}

} // namespace
} // namespace tespr
