// The quarter-end frame on the quarter company: a small data pass (each selected employee's quarter gross)
// run through it, its export checked against SQL sums over the posted checks; the definition found by
// its id only as a number; the parameter lines; the per-run flags (PDF, readability bars, zoom); the
// employee-count heading of the definition's day; cancelled and empty runs.
#include "reports/quarter_frame/QuarterEndFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/pdfreport/PdfReport.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/TabRows.h"

namespace tespr {
namespace {

namespace quarter = testing::quarter;
using Rows = testing::TabRows;

std::string money(long long cents) { return trim(format(Decimal::fromParts(cents, 2), "@n-19.2")); }

// A tiny report on the frame: one line per selected employee with the gross of the quarter's checks
// (voids and their reversals alike, which together add nothing), the employee counts, and what the run
// showed the pass.
struct GrossReport {
    Session& s;
    report::Report r{report::Paper::letter(), report::Rect{250, 250, 8000, 10500}};
    QuarterEndReport spec{.procedure = "PrintQuarterGross", .pdfName = "Quarter Gross.pdf"};
    report::Band* line = nullptr;
    report::Band* counts = nullptr;
    EmployeeCounts employeeCounts;
    std::string name, gross;
    bool cancelEachEmployee = false;
    // What the pass saw.
    std::vector<bool> shaded;
    std::vector<std::string> limits;
    std::string heading;
    int employeesPrinted = 0;
    std::function<void(QuarterEndRun&)> ownLines;

    explicit GrossReport(Session& session) : s(session)
    {
        r.defaultFont = report::Font{"Arial Narrow", 8};
        addQuarterEndHeader(r, spec, [] { return std::string("Quarter Gross"); }, 8000);
        addQuarterEndFooter(r, 8000);
        line = &r.addBand("DETAIL", report::BandKind::Detail, 167);
        line->text("?NAME", {0, 0, 3000, 167}, [this] { return name; });
        line->text("?GROSS", {3000, 0, 1500, 167}, [this] { return gross; }, report::Align::Right);
        counts = &addEmployeeCountBand(r, employeeCounts);
    }

    int run()
    {
        return runQuarterEndReport(s, r, spec, [this](QuarterEndRun& run) { pass(run); });
    }

    void pass(QuarterEndRun& run)
    {
        if (ownLines)
            ownLines(run);
        limits = run.limitLines();
        heading = run.EmployeeCountHeading;
        const Date from = Date::fromYmd(quarter::year, 1, 1), to = Date::fromYmd(quarter::year, 3, 31);
        for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEEID)) {
            if (cancelEachEmployee && run.cancelled())
                return;
            if (!run.employeeSelected(e))
                continue;
            Decimal sum;
            for (auto& t : walk(s, PRTR::KEYEMPLOYEEID).where(&PRTRANS::EmployeeID, Condition::Eq, e.EmployeeID))
                if (t.CheckDate >= from && t.CheckDate <= to)
                    sum += t.GrossPay.value();
            name = clip(e.FullName.view());
            gross = trim(format(sum, "@n-19.2"));
            run.printShaded(*line);
            shaded.push_back(line->background.has_value());
            run.exportLine({name, std::to_string(e.EmployeeID), gross});
            ++employeesPrinted;
        }
        employeeCounts.monthNames = quarterMonthNames(run.definition.QUARTER);
        employeeCounts.total = {4, 4, 4};
        employeeCounts.quarterTotal = 4;
        run.print(*counts);
        run.exportEmployeeCounts(employeeCounts);
    }
};

struct QuarterFrame : testing::posted::PostedClerk {
    testing::CompanyDatabase db{company.folder(), false};

    QuarterFrame() : PostedClerk(quarter::copyOfQuarterCompany())
    {
        s.USERID = quarter::clerkUser;
        userRights(s).EXECPR = 1;
        definitionPrinting(s).PRINTPREVIEW = 1;
    }

    ULong definition(std::function<void(PRLIMITS&)> set = {})
    {
        PRLIMITS d{};
        d.Report = "Quarter End";
        d.ReportTitle = "First quarter gross";
        d.USERID = quarter::clerkUser;
        d.STATEFEDERAL = "F";
        d.QUARTER = 1;
        d.W2YEAR = quarter::year;
        d.NONTAXDEDUCTIONS = 12;
        if (set)
            set(d);
        return company.add(d).LimitID;
    }

    // Runs the report previewed and exported through the previewer's button; the exported lines.
    Rows exported(GrossReport& report, ULong id)
    {
        const auto file = company.folder() / "gross.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        EXPECT_EQ(report.run(), 1);
        ui.done();
        return testing::tabRows(file);
    }
};

TEST(QuarterEndFrame, ATinyPassExportsTheQuarterGrossThatSqlSumsAndTheParameterBlock)
{
    QuarterFrame f;
    const ULong id = f.definition();
    GrossReport report(f.s);
    const Rows rows = f.exported(report, id);

    // The pass's lines, then the employee counts, then the parameter block.
    const auto sums = f.db.rows("SELECT e.EmployeeID, TRIM(e.FullName), COALESCE(SUM(t.GrossPay), 0) FROM PREMP e "
                                "LEFT JOIN PRTRANS t ON t.EmployeeID = e.EmployeeID AND t.CheckDate BETWEEN " +
                                std::to_string(Date::fromYmd(quarter::year, 1, 1).dayNumber()) + " AND " +
                                std::to_string(Date::fromYmd(quarter::year, 3, 31).dayNumber()) +
                                " GROUP BY e.EmployeeID ORDER BY e.EmployeeID");
    ASSERT_EQ(sums.size(), 4u);
    ASSERT_GE(rows.size(), sums.size() + 5 + 5);
    for (std::size_t i = 0; i < sums.size(); ++i)
        EXPECT_EQ(rows[i], (std::vector<std::string>{sums[i][1], sums[i][0], money(std::stoll(sums[i][2]))}));
    const std::size_t c = sums.size();
    EXPECT_EQ(rows[c], (std::vector<std::string>{"", "", "", "", "", "January", "February", "March", "Quarter"}));
    EXPECT_EQ(rows[c + 1], (std::vector<std::string>{"", "Total Number of Employees:", "", "", "", "4", "4", "4", "4"}));
    EXPECT_EQ(rows[c + 2][1], "# of Employees Working on the 12th of the Month:");
    EXPECT_EQ(rows[c + 3][1], "Number of Women:");
    const Rows block(rows.begin() + long(c) + 5, rows.end());
    EXPECT_EQ(block, (Rows{{""},
                           {"Report Parameters:"},
                           {"Payroll > Reports > End of Quarter Reports"},
                           {"Report Title: First quarter gross"},
                           {"Months: January to March"}}));
    EXPECT_EQ(f.ui.previews.back().title, "Quarter Gross");
    // The caller's definition buffer is left as it was.
    EXPECT_EQ(f.s.buffer<PRLIMITS>().LimitID, 0u);
}

TEST(QuarterEndFrame, PrintedDirectlyThePagesCarryTheCompanyTitleAndParameterLines)
{
    QuarterFrame f;
    const ULong id = f.definition([](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 15; });
    userRights(f.s).EXECPR = 0;
    definitionPrinting(f.s).PRINTPREVIEW = 0;
    GrossReport report(f.s);
    f.s.REPORTFILTER = std::to_string(id);
    EXPECT_EQ(report.run(), 1);
    f.ui.done();
    ASSERT_EQ(f.printer->jobs.size(), 1u);
    EXPECT_EQ(f.printer->jobs[0].job.title, "Quarter Gross");
    const auto& page = f.printer->jobs[0].pages.at(0);
    EXPECT_TRUE(page.findText("Quarter Gross"));
    EXPECT_TRUE(page.findText("Months: January to March"));
    EXPECT_TRUE(page.findText("Executive Payroll Records Excluded"));
    // The count day of the definition, on the page and in the run.
    EXPECT_TRUE(page.findText("Number of Employees Working on the 15th of the Month"));
    EXPECT_EQ(report.heading, "Number of Employees Working on the 15th of the Month");
    const auto company = f.db.rows("SELECT TRIM(COMPANYNAME) FROM SYSTEMS");
    ASSERT_FALSE(company.empty());
    EXPECT_TRUE(page.findText(company[0][0]));
    EXPECT_FALSE(f.ui.previews.size());
}

TEST(QuarterEndFrame, TheDefinitionIdIsANumberNeverAnExpression)
{
    QuarterFrame f;
    const ULong id = f.definition();
    for (const std::string& filter : {std::string("abc"), std::to_string(id) + " OR 1=1", std::string(""),
                                     std::string("PRLIM:LimitID=") + std::to_string(id), std::string("-1")}) {
        SCOPED_TRACE(filter);
        GrossReport report(f.s);
        f.s.REPORTFILTER = filter;
        f.ui.expectMessage("Report Not Printed", "The report definition to print is not known: \"" + clip(filter) +
                                                     "\" is not a definition's number.");
        EXPECT_EQ(report.run(), 2);
        EXPECT_EQ(f.s.GLOBALRESPONSE, 2);
        EXPECT_EQ(report.employeesPrinted, 0);
        f.ui.done();
    }
    // Blanks around the digits are no part of the number.
    GrossReport report(f.s);
    f.s.REPORTFILTER = "  " + std::to_string(id) + "  ";
    f.ui.answerPreview(false);
    EXPECT_EQ(report.run(), 1);
    EXPECT_EQ(report.employeesPrinted, 4);
    f.ui.done();
}

TEST(QuarterEndFrame, EmployeeCountHeadingsByDay)
{
    const std::map<int, const char*> days = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
                                             {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},
                                             {30, "30th"}, {31, "31st"}};
    for (auto [day, ordinal] : days)
        EXPECT_EQ(employeeCountHeading(day),
                  std::string("Number of Employees Working on the ") + ordinal + " of the Month");
    EXPECT_FALSE(employeeCountHeading(0));
    EXPECT_FALSE(employeeCountHeading(32));
}

TEST(QuarterEndFrame, ADayOutsideTheMonthKeepsTheSessionsHeading)
{
    QuarterFrame f;
    quarterEndSession(f.s).EmployeeCountHeading = "Number of Employees Working on the 19th of the Month";
    const ULong id = f.definition([](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 32; });
    GrossReport report(f.s);
    const Rows rows = f.exported(report, id);
    EXPECT_EQ(report.heading, "Number of Employees Working on the 19th of the Month");
    EXPECT_EQ(rows.at(6).at(1), "# of Employees Working on the 19th of the Month:");
}

// A definition without a count day counts on the 12th, and its heading says so.
TEST(QuarterEndFrame, DayNoughtIsHeadedByTheTwelfth)
{
    QuarterFrame f;
    quarterEndSession(f.s).EmployeeCountHeading = "Number of Employees Working on the 19th of the Month";
    const ULong id = f.definition([](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 0; });
    GrossReport report(f.s);
    const Rows rows = f.exported(report, id);
    EXPECT_EQ(report.heading, "Number of Employees Working on the 12th of the Month");
    EXPECT_EQ(rows.at(6).at(1), "# of Employees Working on the 12th of the Month:");
}

TEST(QuarterEndFrame, TheSelectionLinesAndTheirEmployees)
{
    QuarterFrame f;
    // An executive, hidden from a clerk without the right.
    {
        Alias<PREMP> e(f.s);
        e.EmployeeID = quarter::salariedOregon;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.Executive = 1;
        ASSERT_EQ(put(e), err::None);
    }
    userRights(f.s).EXECPR = 0;
    struct Case {
        const char* what;
        std::function<void(PRLIMITS&)> set;
        std::vector<std::uint16_t> listed;     // LIMLIST members
        int printed;
        std::vector<std::string> lines;        // the selection's lines after the executives' line
    };
    const Case cases[] = {
        {"all", {}, {}, 3, {}},
        {"name range", [](PRLIMITS& d) {
             d.SELECTEDEMPLOYEES = 1;
             d.NameFrom = "bell";
             d.NameTo = "Lindqvist, Z";
         },
         {}, 2, {"Employees: bell to Lindqvist, Z"}},
        {"list", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; }, {quarter::salariedOregon, quarter::hourlyOregon}, 1,
         {"Employees: (203) Grace Lindqvist (204) Marcus Bell"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const ULong id = f.definition(k.set);
        for (auto member : k.listed)
            f.company.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID",
                                  .NumericValue = member});
        GrossReport report(f.s);
        f.s.REPORTFILTER = std::to_string(id);
        f.ui.answerPreview(false);
        EXPECT_EQ(report.run(), 1);
        f.ui.done();
        EXPECT_EQ(report.employeesPrinted, k.printed);
        std::vector<std::string> expected = {"Payroll > Reports > End of Quarter Reports",
                                             "Report Title: First quarter gross", "Months: January to March",
                                             "Executive Payroll Records Excluded"};
        expected.insert(expected.end(), k.lines.begin(), k.lines.end());
        EXPECT_EQ(report.limits, expected);
    }
}

TEST(QuarterEndFrame, LongListsEndAtABlankAndOnlyFourteenLinesAreKept)
{
    QuarterFrame f;
    const ULong id = f.definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 2;
        d.PRINTINACTIVE = 1;
        d.INCLUDETAXDEFERRED = 1;
        d.LABOR = 1;
    });
    for (std::uint16_t member : {201, 202, 203, 204, 9001, 9002, 9003, 9004, 9005})
        f.company.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = member});
    GrossReport report(f.s);
    // The report's own lines in their places.
    report.ownLines = [](QuarterEndRun& run) {
        run.addLimitLine(LimitPlace::AfterExecutives, "After executives");
        run.addLimitLine(LimitPlace::BeforeYearToDate, "Before year to date");
        run.addLimitLine(LimitPlace::AfterYearToDate, "After year to date");
        for (int i = 1; i <= 10; ++i)
            run.addLimitLine(LimitPlace::End, "Own line " + std::to_string(i));
    };
    const Rows rows = f.exported(report, id);
    ASSERT_EQ(report.limits.size(), 14u);
    const std::string list = report.limits[9];
    EXPECT_EQ(list.substr(list.size() - 3), "...");
    EXPECT_LE(list.size(), 100u);
    EXPECT_GE(list.size(), 92u);
    EXPECT_EQ(list.substr(0, 31), "Employees: (201) Lena Ortiz (20");
    EXPECT_EQ(report.limits[10], "Own line 1");
    EXPECT_EQ(report.limits[13], "Own line 4");
    const std::vector<std::string> head(report.limits.begin(), report.limits.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::string>{"Payroll > Reports > End of Quarter Reports",
                                              "Report Title: First quarter gross", "Print Inactive Employees",
                                              "Include Tax Deferred Deductions in Gross", "Months: January to March",
                                              "Before year to date",
                                              "Year to Date Reported is Current for the Selected Quarter",
                                              "After year to date", "After executives"}));
    // Nine are exported after "Report Parameters:".
    const auto at = std::find(rows.begin(), rows.end(), std::vector<std::string>{"Report Parameters:"});
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(rows.end() - at - 1, 9);
    EXPECT_EQ(*(at + 9), std::vector<std::string>{"After executives"});
    // Twelve print.
    EXPECT_EQ(report::reportState(f.s).LIMIT[11], "Own line 2");
}

TEST(QuarterEndFrame, ReadabilityBarsStartAfreshWithEveryRun)
{
    QuarterFrame f;
    const ULong bars = f.definition([](PRLIMITS& d) {
        d.COLORBARS = 1;
        d.BarColor = 0xC0C0C0;
    });
    const ULong noColour = f.definition([](PRLIMITS& d) { d.COLORBARS = 1; });
    for (int run = 0; run < 2; ++run) {
        GrossReport report(f.s);
        f.s.REPORTFILTER = std::to_string(bars);
        f.ui.answerPreview(false);
        report.run();
        EXPECT_EQ(report.shaded, (std::vector<bool>{true, true, true, false}));
    }
    GrossReport report(f.s);
    f.s.REPORTFILTER = std::to_string(noColour);
    f.ui.answerPreview(false);
    report.run();
    EXPECT_EQ(report.shaded, (std::vector<bool>(4, false)));
    f.ui.done();
}

TEST(QuarterEndFrame, TheZoomOpensThePreviewerAndStaysAsTheClerkSetIt)
{
    QuarterFrame f;
    const ULong id = f.definition();
    struct Case {
        int zoom, shown;
        long flags;
    };
    for (auto k : {Case{0, 100, 0}, Case{1, 100, PreviewOpening::kPageWidth}, Case{2, 100, PreviewOpening::kWholePage},
                   Case{75, 75, PreviewOpening::kWholePage}}) {
        SCOPED_TRACE(k.zoom);
        f.s.PREVIEWZOOM = k.zoom;
        GrossReport report(f.s);
        f.s.REPORTFILTER = std::to_string(id);
        f.ui.answerPreview(false);
        report.run();
        EXPECT_EQ(f.ui.previews.back().opening.zoom, k.shown);
        EXPECT_EQ(f.ui.previews.back().opening.flags, k.flags);
        EXPECT_EQ(f.s.PREVIEWZOOM, k.zoom);
    }
    f.ui.done();
}

TEST(QuarterEndFrame, APdfAskedInOneRunIsNotWrittenByTheNext)
{
    QuarterFrame f;
    installPdfReports(f.s);
    const ULong id = f.definition();
    const auto pdf = f.company.folder() / "asked.pdf";
    {
        GrossReport report(f.s);
        f.s.REPORTFILTER = std::to_string(id);
        f.ui.answerPreview(false, {.pdf = true});
        f.ui.answerFile(pdf.string());
        f.ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        // The generator's status window moves on a tick a page and one to finish.
        auto& generating = f.ui.on("GeneratePDF");
        for (int i = 0; i < 2; ++i)
            generating.call([&f] { f.company.clock().advance(std::chrono::milliseconds(100)); });
        EXPECT_EQ(report.run(), 1);
        f.ui.done();
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove(pdf);
    // The next run asks for nothing: no file dialog, no PDF.
    GrossReport report(f.s);
    f.s.REPORTFILTER = std::to_string(id);
    f.ui.answerPreview(false);
    EXPECT_EQ(report.run(), 1);
    f.ui.done();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(QuarterEndFrame, ACancelledRunAnswersTwo)
{
    QuarterFrame f;
    const ULong id = f.definition();
    GrossReport report(f.s);
    report.cancelEachEmployee = true;
    f.s.REPORTFILTER = std::to_string(id);
    f.ui.cancelProgressAt(0);
    f.ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    EXPECT_EQ(report.run(), 2);
    EXPECT_EQ(f.s.GLOBALRESPONSE, 2);
    EXPECT_EQ(report.employeesPrinted, 0);
    EXPECT_TRUE(f.ui.previews.empty());
    f.ui.done();
}

// The previewer's e-mail button: no file dialog, the PDF under the dispatcher's name (here the report's
// own, in the company folder, as no dispatcher set one), then the e-mail window.
TEST(QuarterEndFrame, AnEmailFromThePreviewerWritesThePdfUnderItsNameWithoutAsking)
{
    QuarterFrame f;
    installPdfReports(f.s);
    const ULong id = f.definition();
    f.s.PDFFILENAME.clear();
    GrossReport report(f.s);
    f.s.REPORTFILTER = std::to_string(id);
    f.ui.answerPreview(false, {.email = true});
    auto& generating = f.ui.on("GeneratePDF");
    for (int i = 0; i < 2; ++i)
        generating.call([&f] { f.company.clock().advance(std::chrono::milliseconds(100)); });
    f.ui.on("CPCSPDFEmailer").press("?Cancel");
    EXPECT_EQ(report.run(), 1);
    f.ui.done();
    const auto pdf = std::filesystem::path(clip(f.s.DATAPATH)) / "Quarter Gross.pdf";
    EXPECT_EQ(f.s.PDFFILENAME, pdf.string());
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

// The site's colours: the report's own title control takes the title colour; the header box takes the
// shading colour as its pen, and as its fill too unless the report keeps its own fill.
TEST(QuarterEndFrame, TheSiteColoursTheTitleAndTheHeaderBox)
{
    QuarterFrame f;
    const long red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    // The site's colours as the library hands them to every frame.
    auto services = report::frameServices();
    const auto before = services;
    services.colors = [=](Session&) {
        return std::optional(report::ReportColors{.title = red, .shading = green, .footer = blue});
    };
    report::setFrameServices(services);
    struct Restore {
        report::FrameServices services;
        ~Restore() { report::setFrameServices(services); }
    } restore{before};
    const ULong id = f.definition();
    definitionPrinting(f.s).PRINTPREVIEW = 0;
    struct Case {
        const char* title;
        bool fill;
        report::Color boxFill;
    };
    for (auto k : {Case{"?REPORTSTATETITLE", true, report::Color::fromRef(green)},
                   Case{"?REPORTHEADERSTRING", false, report::Color::rgb(224, 224, 224)}}) {
        SCOPED_TRACE(k.title);
        f.printer->jobs.clear();
        GrossReport report(f.s);
        report.spec.titleControl = k.title;
        report.spec.fillHeaderShading = k.fill;
        // The header as the report builds it, under the report's title control.
        report.r.band("HEADER")->control("?REPORTSTATETITLE")->name = k.title;
        f.s.REPORTFILTER = std::to_string(id);
        EXPECT_EQ(report.run(), 1);
        ASSERT_EQ(f.printer->jobs.size(), 1u);
        const auto& page = f.printer->jobs[0].pages.at(0);
        const auto* title = page.findText("Quarter Gross");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->font.color, report::Color::fromRef(red));
        const report::BoxItem* box = nullptr;
        for (auto& item : page.items)
            if (auto* b = std::get_if<report::BoxItem>(&item); b && b->rect.width == 8000 && !box)
                box = b;
        ASSERT_TRUE(box);
        EXPECT_EQ(box->fill, std::optional(k.boxFill));
    }
}

TEST(QuarterEndFrame, ALandscapeDefinitionTurnsThePage)
{
    QuarterFrame f;
    const ULong id = f.definition([](PRLIMITS& d) { d.ORIENTATION = "L"; });
    definitionPrinting(f.s).PRINTPREVIEW = 0;
    GrossReport report(f.s);
    f.s.REPORTFILTER = std::to_string(id);
    EXPECT_EQ(report.run(), 1);
    ASSERT_EQ(f.printer->jobs.size(), 1u);
    const auto& page = f.printer->jobs[0].pages.at(0);
    EXPECT_GT(page.width, page.height);
    // The amount column, at 3000 in portrait, stands 1.3 times further right.
    EXPECT_EQ(report.line->control("?GROSS")->rect.x, 3900);
}

// Cancel confirmed after pages exist, in preview: "&Yes" previews what was made, yet the run is no
// success; "&Ignore" goes on to the end.
TEST(QuarterEndFrame, ACancelAfterPagesPreviewsThemOrGoesOn)
{
    QuarterFrame f;
    const ULong id = f.definition();
    for (int answer : {1, 3}) {
        SCOPED_TRACE(answer);
        GrossReport report(f.s);
        report.cancelEachEmployee = true;
        int asked = 0;
        report.ownLines = [&](QuarterEndRun& run) {
            // The first employee's line is printed before the clerk presses Cancel.
            run.print(*report.line);
            run.frame.requestCancel();
            ++asked;
        };
        f.s.REPORTFILTER = std::to_string(id);
        f.ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
        f.ui.expectMessage("Question", "Report Cancellation Requested!||Preview Report generated so far?", answer);
        f.ui.answerPreview(false);
        EXPECT_EQ(report.run(), answer == 1 ? 2 : 1);
        f.ui.done();
        EXPECT_EQ(report.employeesPrinted, answer == 1 ? 0 : 4);
        EXPECT_EQ(asked, 1);
    }
}

TEST(QuarterEndFrame, NothingToPrintTellsHowManyEmployeesTheLimitsExcluded)
{
    QuarterFrame f;
    const ULong missing = f.definition() + 100;
    std::vector<std::uint16_t> employees;
    for (auto& e : walk<PREMP>(f.s, PRE::KEYEMPLOYEEID))
        employees.push_back(e.EmployeeID);
    ASSERT_EQ(employees.size(), 4u);
    const char* texts[] = {"Your Limits have excluded both records!", "Your Limits have excluded the one record!",
                           "The primary file has no records!"};
    for (int left = 2; left >= 0; --left) {
        while (employees.size() > std::size_t(left)) {
            Alias<PREMP> e(f.s);
            e.EmployeeID = employees.back();
            ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
            ASSERT_EQ(del(e), err::None);
            employees.pop_back();
        }
        GrossReport report(f.s);
        f.s.REPORTFILTER = std::to_string(missing);
        f.ui.expectMessage("Nothing to Print...", texts[2 - left]);
        EXPECT_EQ(report.run(), 2);
        f.ui.done();
    }
}

// Neither a number no definition has nor another family's definition prints.
TEST(QuarterEndFrame, NothingToPrintCountsTheEmployeesInBothModes)
{
    QuarterFrame f;
    const ULong missing = f.definition() + 100;
    const ULong earnings = f.definition([](PRLIMITS& d) { d.Report = "Earnings Detail"; });
    for (auto [preview, id] : {std::pair{1, missing}, {0, missing}, {1, earnings}}) {
        SCOPED_TRACE(preview);
        definitionPrinting(f.s).PRINTPREVIEW = preview;
        GrossReport report(f.s);
        f.s.REPORTFILTER = std::to_string(id);
        f.ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 4 records!");
        EXPECT_EQ(report.run(), 2);
        f.ui.done();
    }
    EXPECT_TRUE(f.printer->jobs.empty());
}

} // namespace
} // namespace tespr
