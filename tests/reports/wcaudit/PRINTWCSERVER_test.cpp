// The WC audit dispatcher and the audit frame around the reports: the parameter lines of a definition's
// selections, the report (run to its printed pages) and PDF name of each report type, the stored definition read by its id before
// anything is built from it, the empty and the cancelled run answering 2, the PDF request of an earlier
// run never carried into the next, PDF names of their own per run in the clerk's folder, and two clerks
// printing at once getting the pages each gets alone.
#include <latch>
#include <thread>

#include "core/library/Library.h"
#include "platform/runtime/NameReservation.h"
#include "suite/tesdata/LIMLIST.h"
#include "tests/reports/wcaudit/WcAuditFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"

namespace tespr::wcaudittests {
namespace {

struct Dispatcher : ::testing::Test, AuditCompany {
    struct Call {
        std::string procedure, filter, title, pdf;
        std::array<std::string, 14> lines;
    };
    std::vector<Call> calls;

    // Notes what the dispatcher hands each report; the report itself then runs.
    void watchReports()
    {
        for (const char* report : {"PRINTWCAUDITJOB@F", "PRINTWCAUDITEMPLOYEE@F", "PRINTWCAUDITEMPLOYEE6@F",
                                   "PRINTWCAUDITSTATE@F", "PRINTWCAUDITOVEREMPLOYEE@F", "PRINTWCAUDITOVERJOB@F"})
            spyProcedure(s, report, [this, report](Session& x) {
                calls.push_back({report, x.REPORTFILTER, clip(x.buffer<PRLIMITS>().ReportTitle.view()), x.PDFFILENAME,
                                 wcAuditModule(x).LimitLines});
            });
    }
    std::vector<std::string> lines(ULong id)
    {
        return wcParameterLines(s, *readWcDefinition(s, id));
    }
};

TEST_F(Dispatcher, ParameterLinesSayTheSelectionsInWords)
{
    const std::string head = "Payroll > Reports > Workers Compensation Audit", title = "Report Title: Insurer's audit";
    struct Case {
        const char* name;
        int type;
        std::function<void(PRLIMITS&)> edit;
        std::vector<std::string> wanted;   // after the two first lines
    } cases[] = {
        {"no selections", 1, {}, {}},
        {"one fiscal period", 1, [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = d.FPTO = 3; }, {"Fiscal Period (3)MAR25"}},
        {"fiscal periods 1 to 12", 1, [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = 1; d.FPTO = 12; },
         {"Fiscal Periods from (1)JAN25 to (12)DEC25"}},
        {"payment dates of type 2", 2,
         [](PRLIMITS& d) { d.SELECTEDDATES = 1; d.PRIORYEAR = 1; d.DATEFROM = Date::fromYmd(2025, 1, 1); d.DATETO = Date::fromYmd(2025, 1, 31); },
         {"Payment Dates: 01/01/25 TO 01/31/25"}},
        {"timesheet dates of type 3", 3,
         [](PRLIMITS& d) { d.SELECTEDDATES = 1; d.PRIORYEAR = 1; d.DATEFROM = Date::fromYmd(2025, 1, 1); d.DATETO = Date::fromYmd(2025, 1, 31); },
         {"Timesheet Dates: 01/01/25 TO 01/31/25"}},
        {"cost types L and M", 1, [](PRLIMITS& d) { d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 0; }, {"Cost Types: LM"}},
        {"no cost type", 1, [](PRLIMITS& d) { d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 0; },
         {"Cost Types: None"}},
        {"state, codes, jobs and non-job lines", 1,
         [](PRLIMITS& d) {
             d.SELECTEDSTATE = 1; d.StateID = "NV"; d.SELECTEDWCID = 1; d.WCIDFrom = "5403"; d.WCIDTo = "5606";
             d.SELECTEDJOBS = 1; d.JobFrom = "CIVIC"; d.JobTo = "LAKEPS"; d.QUARTER = 3;
         },
         {"Jobs: CIVIC TO LAKEPS", "State: NV - Nevada", "Workers Comp Craft Codes: 5403 TO 5606", "Include: Non-Job Timesheets Only"}},
        {"employees with an open upper bound", 1, [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = 101; },
         {"Employees: 101 TO 65535"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> wanted{head, title};
        wanted.insert(wanted.end(), k.wanted.begin(), k.wanted.end());
        EXPECT_EQ(lines(definition(k.type, k.edit)), wanted);
    }
    // A clerk without the executive right is told the report leaves executives out.
    userRights(s).EXECPR = 0;
    EXPECT_EQ(lines(definition(1)), (std::vector<std::string>{head, title, "Executive Payroll Records Excluded"}));
}

TEST_F(Dispatcher, ListLinesEndAtAWordWithDotsAndUserDefinedSelectionsSetTheSwitch)
{
    const ULong id = definition(1, [](PRLIMITS& d) { d.SELECTEDJOBS = 2; });
    for (int i = 0; i < 20; ++i)
        addListMember(c, id, "JobID", 0, "JOB" + std::to_string(1000 + i));
    addListMember(c, id, "PREmpUD", 3, "Fresno");
    bool userDefined = false;
    const auto got = wcParameterLines(s, *readWcDefinition(s, id), &userDefined);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[2].starts_with("Jobs: JOB1000 JOB1001"));
    EXPECT_TRUE(got[2].ends_with("..."));
    EXPECT_LE(got[2].size(), 103u);
    EXPECT_TRUE(got[3].starts_with("Employee User Defined:"));
    EXPECT_TRUE(userDefined);
}

// A definition that cannot make its audit is told, whichever way it reached the dispatcher, and nothing runs.
TEST_F(Dispatcher, ADefinitionMissingWhatItsAuditNeedsIsToldAndRunsNothing)
{
    watchReports();
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        const char *caption, *text;
    } cases[] = {
        {"no report type", [](PRLIMITS& d) { d.WCREPORTTYPE = 0; }, "Workers Compensation Audit",
         "The report definition names no report type.|Choose one of the five audit reports in the definition, then "
         "print it."},
        {"job timesheets without a cost type",
         [](PRLIMITS& d) {
             d.QUARTER = 2;
             d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 0;
         },
         "NOTE...", "If you want to print job timesheets only, you must select some cost types"},
        {"a state limit with no state", [](PRLIMITS& d) { d.SELECTEDSTATE = 1; }, "Workers Compensation Audit",
         "Select State is ticked but no state is chosen.|Enter a State ID, or clear Select State."},
        {"a date limit with no dates", [](PRLIMITS& d) { d.SELECTEDDATES = 1; }, "Workers Compensation Audit",
         "Select Dates is ticked but the dates are not both entered.|Enter the From and To dates, or clear Select "
         "Dates."},
        {"a date limit with no end",
         [](PRLIMITS& d) {
             d.SELECTEDDATES = 1;
             d.DATEFROM = Date::fromYmd(2026, 3, 2);
         },
         "Workers Compensation Audit",
         "Select Dates is ticked but the dates are not both entered.|Enter the From and To dates, or clear Select "
         "Dates."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        s.REPORTFILTER = std::to_string(definition(1, k.edit));
        s.GLOBALRESPONSE = 0;
        ui.expectMessage(k.caption, k.text);
        PRINTWCSERVER(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(printer->jobs.empty());
    }
}

TEST_F(Dispatcher, EachTypeRunsItsReportOnTheStoredDefinitionWithAPdfNameOfItsOwn)
{
    watchReports();
    struct Case {
        int type;
        bool thirtyDays;
        const char* procedure;
        const char* pdf;
        const char* caption;   // the report's own title, which its print job carries
    } cases[] = {
        {1, false, "PRINTWCAUDITJOB@F", "Workers Comp Audit Report.pdf", "Workers Compensation Audit by Job"},
        {2, false, "PRINTWCAUDITEMPLOYEE@F", "Workers Comp Audit Report.pdf", "Workers Compensation Audit by Employee"},
        {2, true, "PRINTWCAUDITEMPLOYEE6@F", "Workers Comp Audit Report.pdf", "Workers Compensation Audit by Employee"},
        {3, false, "PRINTWCAUDITSTATE@F", "Workers Comp Audit Report.pdf", "Workers Compensation Audit by State"},
        {4, false, "PRINTWCAUDITOVEREMPLOYEE@F", "Overtime Report.pdf", "Overtime Report by Employee"},
        {5, false, "PRINTWCAUDITOVERJOB@F", "Overtime Report.pdf", "Overtime Report by Job"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.procedure);
        const ULong id = definition(k.type, [&](PRLIMITS& d) { d.INCLUDEEQUIPMENT = k.thirtyDays ? 1 : 0; });
        // The caller left another row's fields in the buffer: the stored one decides.
        s.buffer<PRLIMITS>() = PRLIMITS{};
        s.buffer<PRLIMITS>().WCREPORTTYPE = 5;
        s.buffer<PRLIMITS>().ReportTitle = "Left in the buffer";
        s.REPORTFILTER = std::to_string(id);
        calls.clear();
        printer->jobs.clear();
        ui.answerPreview(true);
        PRINTWCSERVER(s);
        ui.done();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].procedure, k.procedure);
        EXPECT_EQ(calls[0].title, "Insurer's audit");
        EXPECT_EQ(calls[0].lines[1], "Report Title: Insurer's audit");
        EXPECT_EQ(std::filesystem::path(calls[0].pdf), c.folder() / k.pdf);
        // That report ran to its end on the stored definition: its last page names that one's title.
        ASSERT_EQ(printer->jobs.size(), 1u);
        EXPECT_EQ(printer->jobs[0].job.title, k.caption);
        EXPECT_NE(printer->jobs[0].pages.back().findText("Report Title: Insurer's audit"), nullptr);
    }
    // A name in use gets a number: two runs never write one file.
    std::ofstream(c.folder() / "Workers Comp Audit Report.pdf") << "an earlier PDF";
    calls.clear();
    s.REPORTFILTER = std::to_string(definition(1));
    ui.answerPreview(true);
    PRINTWCSERVER(s);
    ui.done();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::filesystem::path(calls[0].pdf), c.folder() / "Workers Comp Audit Report (2).pdf");
    // An id that names no definition runs nothing and answers 2.
    calls.clear();
    s.REPORTFILTER = "987654";
    ui.expectMessage("Workers Compensation Audit", "The report definition could not be found.");
    PRINTWCSERVER(s);
    ui.done();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

TEST_F(Dispatcher, ThePdfNameOfARunKilledMidwayIsFreeForTheNextRun)
{
    watchReports();
    const auto base = c.folder() / "Workers Comp Audit Report.pdf";
    // A run killed once the dispatcher took its name: its empty file stays behind.
    ASSERT_TRUE(testing::killedWhenReady([&](const auto& ready) {
        if (std::filesystem::path(reservePdfName(s, "Workers Comp Audit Report.pdf")) == base)
            ready();
    }));
    ASSERT_TRUE(std::filesystem::exists(base));
    s.REPORTFILTER = std::to_string(definition(3));
    ui.answerPreview(true);
    PRINTWCSERVER(s);
    ui.done();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::filesystem::path(calls[0].pdf), base);
    // No PDF was asked for: the name is given back, and nothing is left of either run's reservation.
    EXPECT_FALSE(std::filesystem::exists(base));
    EXPECT_FALSE(std::filesystem::exists(reservationOwnerFile(base)));
}

struct Frame : ::testing::Test, AuditCompany {};

TEST_F(Frame, AnEmptyOrCancelledRunAnswers2)
{
    const std::string lines = sqlTable("SELECT COUNT(*) FROM PRDETAIL")[0][0];
    s.REPORTFILTER = "987654";
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded all " + lines + " records!");
    PrintWCAuditJob(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);

    s.REPORTFILTER = std::to_string(definition(3));
    ui.cancelProgressAt(0);
    ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    PrintWCAuditState(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(Frame, APdfAskedForOnceIsMadeOnceAndTheUnusedNameIsGivenBack)
{
    const ULong id = definition(1);
    const auto file = c.folder() / "audit.pdf";
    s.REPORTFILTER = std::to_string(id);
    s.buffer<PRLIMITS>().LimitID = id;
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(file.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    PRINTWCSERVER(s);
    ui.done();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    // The name the dispatcher took was not used: it is gone again, and the next run asks for no PDF.
    EXPECT_FALSE(std::filesystem::exists(c.folder() / "Workers Comp Audit Report.pdf"));
    std::filesystem::remove(file);
    ui.answerPreview(false);
    PRINTWCSERVER(s);
    ui.done();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(c.folder() / "Workers Comp Audit Report.pdf"));
}

// Each page as its metafile bytes.
std::vector<std::vector<std::uint8_t>> pageBytes(const report::RecordingPrinter& p)
{
    std::vector<std::vector<std::uint8_t>> out;
    for (auto& job : p.jobs)
        for (auto& page : job.pages)
            out.push_back(report::encodeMetafile(page));
    return out;
}

TEST_F(Frame, TwoClerksPrintingAtOnceGetThePagesEachGetsAlone)
{
    testing::ScriptedClerk other(c.folder(), testing::posted::clerkUser);
    auto otherPrinter = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(other.s, otherPrinter);
    other.s.currentFolder = c.folder();
    other.s.DATAPATH = c.folder().string();
    suiteSettings(other.s).INIPATH = c.folder().string();
    userRights(other.s).EXECPR = 1;
    other.company.clock().set(Date::fromYmd(lastYear, 2, 20));

    const ULong byJob = definition(1), byState = definition(3, [](PRLIMITS& d) { d.PRINTINACTIVE = 1; d.COLORBARS = 1; });
    auto print = [](Session& x, ScriptUi& u, ULong id) {
        x.REPORTFILTER = std::to_string(id);
        u.answerPreview(true);
        PRINTWCSERVER(x);
        u.done();
    };
    print(s, ui, byJob);
    print(s, ui, byState);
    const auto alone = pageBytes(*printer);
    ASSERT_EQ(printer->jobs.size(), 2u);
    printer->jobs.clear();

    std::latch start(2);
    std::thread a([&] { start.arrive_and_wait(); print(s, ui, byJob); print(s, ui, byState); });
    std::thread b([&] { start.arrive_and_wait(); print(other.s, other.ui, byJob); print(other.s, other.ui, byState); });
    a.join();
    b.join();
    EXPECT_EQ(pageBytes(*printer), alone);
    EXPECT_EQ(pageBytes(*otherPrinter), alone);
}

} // namespace
} // namespace tespr::wcaudittests
