// A whole report run on the frame over a real primary file: a small listing of the company's states with
// progress, Cancel, the previewer's buttons, the PDF, its e-mail to a mail server on loopback, the text
// export and the note when nothing printed; and two clerks running it at the same time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/platform/report/TestFiles.h"
#include "tests/support/net/LoopbackServers.h"
#include "tests/support/net/MimeReader.h"

using namespace tespr;
using namespace tespr::report;
using tespr::report::test::ScratchDir;

namespace {

// ---- The throwaway report: everything but its band and its line is the frame's ----
FrameResult StateRoster(Session& s, int* visits = nullptr, bool* delivered = nullptr)
{
    Report r(Paper::letter(), {500, 500, 7500, 10000});
    auto& header = r.addBand("HEADER", BandKind::PageHeader, 400);
    header.text("?REPORTTITLE", {0, 0, 4000, 250}, std::string("State Roster"));
    header.pageText("?REPORTPAGENO", {5000, 0, 2500, 250},
                    [](int page, int pages) { return "Page " + std::to_string(page) + " of " + std::to_string(pages); });
    auto& PRS = s.buffer<PRSTATE>();
    auto& row = r.addBand("DETAIL", BandKind::Detail, 1900);
    row.text("?PRS:StateID", {0, 0, 600, 250}, PRS.StateID, "@s2");
    row.text("?PRS:StateName", {800, 0, 3000, 250}, PRS.StateName, "@s20");
    s.PDFFILENAME = (std::filesystem::path(s.DATAPATH) / "State Roster.pdf").string();
    return runReport(s, r, {.title = "State Roster", .askPreview = false, .recordsPerTick = 5,
                            .emptyCheck = [&s] { return records<PRSTATE>(s); }},
                     primaryFile<PRSTATE>(s, PRS::KEYSTATEID, {}, true), [&](ReportFrame& f) {
                         if (visits)
                             ++*visits;
                         if (PRS.StateID.str().empty())
                             return;
                         f.print(row);
                         f.exportLine({PRS.StateID.str(), PRS.StateName.str()});
                     }, delivered);
}

// A previewer that keeps what it was shown (the page files are gone once the run ends).
struct PreviewerUi : ScriptUi {
    std::vector<std::string> pageFiles;
    std::vector<PageMetafile> pages;
    bool preview(const std::string& title, const std::vector<std::string>& files, const PreviewToolbar& offered,
                 PreviewToolbar& pressed) override
    {
        pageFiles = files;
        for (const auto& f : files)
            pages.push_back(*readMetafile(f));
        return ScriptUi::preview(title, files, offered, pressed);
    }
};

struct Clerk {
    Session s;
    PreviewerUi ui;
    explicit Clerk(const std::string& company)
    {
        s.setUi(ui);
        s.setClock(std::make_shared<FixedClock>(Date::fromYmd(2026, 12, 17), Time::fromHms(13, 0)));
        EXPECT_EQ(s.openCompany(company), 0);
        s.currentFolder = company;
        // The pages as one PDF under the name given, in place of the library's generator.
        reportState(s).pdfWriter = [](Session&, const Report&, const std::vector<std::string>& files,
                                      const PdfRequest& want) -> std::optional<std::string> {
            std::vector<PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*readMetafile(f));
            return writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
        };
    }
    void addStates(int n)
    {
        auto& PRS = s.buffer<PRSTATE>();
        for (int i = 0; i < n; ++i) {
            clear(On<PRSTATE>(s));
            PRS.StateID = std::string{char('A' + i / 26), char('A' + i % 26)};
            PRS.StateName = "State " + std::to_string(i + 1);
            ASSERT_EQ(add(On<PRSTATE>(s)), 0);
        }
    }
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    return got.str();
}

struct RunReport : ::testing::Test {
    ScratchDir dir;
};

TEST_F(RunReport, PreviewWithProgressThenPdfMailedAndTextExported)
{
    Clerk c(dir.path());
    c.addStates(12);
    testnet::SmtpTestServer server;
    c.s.setMailer(makeSmtpMailer(c.s.sharedClock()));
    setFrameServices({.mail = [&server](Session&) {
        return MailSetup{.server = {.server = "127.0.0.1", .port = server.port(), .security = SmtpSecurity::PlainLoopback},
                         .from = {"Payroll", "payroll@example.com"}};
    }});
    mailGlobals(c.s) = {"ann@example.com", "Ann Smith", "State roster"};
    c.ui.on("CPCSPDFEmailer").press("?Send").idle();
    // Flags an earlier run left behind ask for nothing in this one.
    reportState(c.s).PdfRequested = true;
    c.s.EXPORTME = 1;
    c.ui.answerPreview(false, {.exportText = true, .email = true});
    c.ui.answerFile("Roster.txt");

    EXPECT_EQ(StateRoster(c.s), FrameResult::Completed);
    setFrameServices({});
    c.ui.done();

    // Five lines a page: three pages, numbered of three, the percentage shown as it moved.
    ASSERT_EQ(c.ui.pages.size(), 3u);
    EXPECT_NE(c.ui.pages[2].findText("Page 3 of 3"), nullptr);
    EXPECT_NE(c.ui.pages[2].findText("AL"), nullptr);
    EXPECT_NE(std::find_if(c.ui.progressLines.begin(), c.ui.progressLines.end(),
                           [](auto& l) { return l.rfind("100% Completed", 0) == 0; }),
              c.ui.progressLines.end());
    // The PDF was written without a dialog and e-mailed whole.
    auto sent = server.messages();
    ASSERT_EQ(sent.size(), 1u);
    auto mime = testnet::parseMime(sent[0].data);
    EXPECT_EQ(testnet::decodeHeader(mime.header("subject")), "State roster");
    const testnet::MimePart* pdf = nullptr;
    for (const auto& p : mime.parts)
        if (p.type() == "application/pdf")
            pdf = &p;
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->body, slurp(c.s.PDFFILENAME));
    EXPECT_EQ(test::run({"pdfinfo", c.s.PDFFILENAME}).status, 0);
    // The export: the report's lines and the parameter block.
    const auto text = slurp(dir.file("Roster.txt"));
    EXPECT_EQ(text.rfind("AA\tState 1\r\nAB\tState 2\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("AL\tState 12\r\n\r\nReport Parameters:\r\n"), std::string::npos) << text;
}

// Whether the clerk took the report, for a report that acts on it afterwards: printed or exported, yes; a
// preview closed without either, an export whose file dialog was cancelled, or a refused print job, no.
TEST_F(RunReport, TellsWhetherTheClerkTookTheReport)
{
    struct Case {
        const char* name;
        bool print, printerAccepts, exportText, fileChosen, taken;
    };
    for (const Case& k : {Case{"closed", false, true, false, false, false}, Case{"printed", true, true, false, false, true},
                          Case{"refused", true, false, false, false, false}, Case{"exported", false, true, true, true, true},
                          Case{"export cancelled", false, true, true, false, false}}) {
        SCOPED_TRACE(k.name);
        const std::string company = dir.file(k.name);
        std::filesystem::create_directories(company);
        Clerk c(company);
        c.addStates(2);
        auto printer = std::make_shared<RecordingPrinter>();
        printer->accepts = k.printerAccepts;
        setPrinter(c.s, printer);
        c.ui.answerPreview(k.print, {.exportText = k.exportText});
        if (!k.printerAccepts)
            c.ui.expectMessage("Report Not Printed", "The report could not be sent to the printer.");
        if (k.exportText)
            c.ui.answerFile(k.fileChosen ? std::optional<std::string>("Roster.txt") : std::nullopt);
        bool delivered = !k.taken;
        StateRoster(c.s, nullptr, &delivered);
        c.ui.done();
        EXPECT_EQ(delivered, k.taken);
    }
}

// The work of the one record a report runs for restarts the bar: nought expected leaves it standing (a
// range of one employee, whose count is the difference of its bounds), four expected reach 100.
TEST_F(RunReport, TheWorkOfTheChosenRecordRestartsTheBar)
{
    for (long long expected : {0LL, 4LL}) {
        SCOPED_TRACE(expected);
        const std::string company = dir.file(std::to_string(expected));
        std::filesystem::create_directories(company);
        Clerk c(company);
        c.addStates(1);
        setPrinter(c.s, std::make_shared<RecordingPrinter>());
        Report r(Paper::letter(), {500, 500, 7500, 10000});
        auto& row = r.addBand("DETAIL", BandKind::Detail, 250);
        row.text("t", {0, 0, 1000, 200}, std::string("Employee"));
        int shown = -1;
        EXPECT_EQ(runReport(c.s, r, {.askPreview = false, .preview = false},
                            primaryFile<PRSTATE>(c.s, PRS::KEYSTATEID),
                            [&](ReportFrame& f) {
                                f.expect(expected);
                                for (int i = 0; i < 4; ++i) {
                                    f.record();
                                    f.print(row);
                                }
                                shown = f.percent();
                            }),
                  FrameResult::Completed);
        EXPECT_EQ(shown, expected ? 100 : 0);
    }
}

// The clerk's zoom setting, as every report reads it when it starts: 2 is kept as 100; a report that may
// not print from its preview shows none.
TEST_F(RunReport, PreviewerOpensAtTheZoomSettingAndWithoutPrintWhereItIsOff)
{
    Clerk c(dir.path());
    c.addStates(2);
    struct Case {
        int setting;
        long flags;
        int zoom, after;
    } cases[] = {{0, 0, 100, 0}, {1, PreviewOpening::kPageWidth, 100, 1}, {2, PreviewOpening::kWholePage, 100, 100},
                 {150, PreviewOpening::kWholePage, 150, 150}, {-5, PreviewOpening::kWholePage, 100, -5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting);
        c.s.PREVIEWZOOM = k.setting;
        c.ui.answerPreview(false);
        StateRoster(c.s);
        ASSERT_FALSE(c.ui.previews.empty());
        EXPECT_EQ(c.ui.previews.back().opening.flags, k.flags);
        EXPECT_EQ(c.ui.previews.back().opening.zoom, k.zoom);
        EXPECT_EQ(c.s.PREVIEWZOOM, k.after);
    }
    // Without printing from the preview, a Print answered is not there to be pressed.
    auto printer = std::make_shared<RecordingPrinter>();
    setPrinter(c.s, printer);
    Report r(Paper::letter(), {500, 500, 7500, 10000});
    auto& row = r.addBand("DETAIL", BandKind::Detail, 300);
    row.text("?X", {0, 0, 600, 250}, std::string("x"));
    c.s.PREVIEWZOOM = 1;
    c.ui.answerPreview(true);
    runReport(c.s, r, {.askPreview = false, .printFromPreview = false, .opening = PreviewOpening{.zoom = 75}},
              primaryFile<PRSTATE>(c.s, PRS::KEYSTATEID, {}, true), [&](ReportFrame& f) { f.print(row); });
    c.ui.done();
    EXPECT_EQ(c.ui.previews.back().opening.flags, PreviewOpening::kNoPrint);
    EXPECT_EQ(c.ui.previews.back().opening.zoom, 75);
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(RunReport, ConfirmedCancelPreviewsThePagesMadeSoFar)
{
    Clerk c(dir.path());
    c.addStates(40);
    c.ui.cancelProgressAt(50);
    c.ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    c.ui.expectMessage("Question", "Report Cancellation Requested!||Preview Report generated so far?", 1);
    c.ui.answerPreview(false);

    EXPECT_EQ(StateRoster(c.s), FrameResult::Cancelled);
    c.ui.done();
    // Twenty records read by the time the bar showed half; no more pages than those lines make.
    ASSERT_GE(c.ui.pages.size(), 4u);
    EXPECT_LT(c.ui.pages.size(), 8u);
    EXPECT_EQ(c.s.GLOBALRESPONSE, 2);   // cancelled, though its pages so far were shown
}

TEST_F(RunReport, AnEmptyPrimaryFileRunsOnceInMemoryAndWritesNothing)
{
    Clerk c(dir.path());
    c.ui.expectMessage("Nothing to Print...", "The primary file has no records!");
    int visits = 0;
    EXPECT_EQ(StateRoster(c.s, &visits), FrameResult::Empty);
    c.ui.done();
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(records<PRSTATE>(c.s), 0);
    // No number was taken either: the first state added gets the first.
    c.addStates(1);
    EXPECT_EQ(c.s.buffer<PRSTATE>().RecordID, 1u);
}

TEST_F(RunReport, AFailedReadEndsTheWalkAloudAndKeepsThePagesMade)
{
    Clerk c(dir.path());
    Report r(Paper::letter(), {500, 500, 7500, 10000});
    auto& row = r.addBand("DETAIL", BandKind::Detail, 250);
    row.text("?Line", {0, 0, 600, 250}, std::string("line"));
    int reads = 0;
    PrimaryFile broken{.name = "GLLimits", .count = [] { return 10LL; },
                       .next = [&reads] { return ++reads <= 3 ? 0 : err::FileSystemError; }};
    c.ui.expectMessage("File Error", "Record Retrieval Error|File: GLLimits|" + err::text(err::FileSystemError));
    c.ui.answerPreview(false);
    EXPECT_EQ(runReport(c.s, r, {.askPreview = false}, broken, [&](ReportFrame& f) { f.print(row); }),
              FrameResult::Completed);
    c.ui.done();
    ASSERT_EQ(c.ui.pages.size(), 1u);
    EXPECT_EQ(c.ui.pages[0].texts().size(), 3u);
}

// A report's own progress title stands while it previews; printing straight away shows the site's.
TEST_F(RunReport, AReportsOwnTitleNamesItsProgressWhilePreviewing)
{
    for (bool preview : {true, false}) {
        Clerk c(dir.path());
        setPrinter(c.s, std::make_shared<RecordingPrinter>());
        Report r(Paper::letter(), {500, 500, 7500, 10000});
        auto& row = r.addBand("DETAIL", BandKind::Detail, 250);
        row.text("?Line", {0, 0, 600, 250}, std::string("line"));
        int reads = 0;
        PrimaryFile one{.name = "PRLimits", .count = [] { return 1LL; },
                        .next = [&reads] { return ++reads <= 1 ? 0 : err::RecordNotAvailable; }};
        if (preview)
            c.ui.answerPreview(false);
        runReport(c.s, r, {.askPreview = false, .preview = preview, .previewTitle = "Generating Deduction Report"},
                  one, [&](ReportFrame& f) { f.print(row); });
        c.ui.done();
        ASSERT_FALSE(c.ui.progressShown.empty());
        for (const auto& [title, percent] : c.ui.progressShown)
            EXPECT_EQ(title, preview ? "Generating Deduction Report" : "Printing Report") << percent;
    }
}

TEST_F(RunReport, TwoClerksAtOnceShareNoFlagsPagesOrPdf)
{
    Clerk a(dir.path()), b(dir.path());
    a.addStates(30);
    a.ui.answerPreview(false, {.pdf = true});
    a.ui.answerFile(dir.file("A.pdf"));
    a.ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    b.ui.answerPreview(false);
    std::thread ta([&] { StateRoster(a.s); });
    std::thread tb([&] { StateRoster(b.s); });
    ta.join();
    tb.join();
    a.ui.done();
    b.ui.done();

    EXPECT_TRUE(reportState(a.s).PdfRequested);
    EXPECT_FALSE(reportState(b.s).PdfRequested);
    EXPECT_EQ(a.ui.filesWritten, std::vector<std::string>{dir.file("A.pdf")});
    EXPECT_TRUE(b.ui.filesWritten.empty());
    EXPECT_EQ(a.ui.pages.size(), 6u);
    EXPECT_EQ(b.ui.pages.size(), 6u);
    for (const auto& f : a.ui.pageFiles)
        EXPECT_EQ(std::count(b.ui.pageFiles.begin(), b.ui.pageFiles.end(), f), 0) << f;
}

TEST(ReportLook, UserFontAndColoursApplyToTheNamedControls)
{
    ScratchDir dir;
    Session s;
    ScriptUi ui;
    s.setUi(ui);
    Report r(Paper::letter(), {500, 500, 7500, 10000});
    r.defaultFont = {.family = "Arial Narrow", .size = 8};
    auto& h = r.addBand("HEADER", BandKind::PageHeader, 400);
    auto& title = h.text("?REPORTTITLE", {0, 0, 3000, 250}, std::string("Title"));
    auto& shading = h.box({0, 0, 7500, 400});
    shading.name = "?HEADERSHADING";
    auto& big = h.text("?BIG", {0, 0, 3000, 250}, std::string("Big"));
    big.font.size = 12;
    auto& foot = r.addBand("FOOTER", BandKind::PageFooter, 250);
    auto& limit = foot.text("?LIMIT12", {0, 0, 3000, 250}, std::string("limit"));

    {   // The design font named again with another size: names stay, 8-point controls grow.
        ReportFrame f(s, r, {.askPreview = false, .userFont = UserReportFont{"Arial Narrow", 10},
                             .colors = ReportColors{.title = 0x0000FF, .shading = -1, .footer = 0x00FF00}});
        EXPECT_EQ(title.font, (Font{.family = "Arial Narrow", .size = 10, .color = Color::rgb(255, 0, 0)}));
        EXPECT_EQ(big.font.size, 12);
        EXPECT_TRUE(shading.hidden);
        EXPECT_EQ(limit.font.color, Color::rgb(0, 255, 0));
    }
    {   // Another font without a size: every control takes the name, sizes stay.
        ReportFrame f(s, r, {.askPreview = false, .userFont = UserReportFont{"Courier New", 0},
                             .colors = ReportColors{.shading = 0x808080}});
        EXPECT_EQ(title.font.family, "Courier New");
        EXPECT_EQ(title.font.size, 10);
        EXPECT_EQ(shading.fill, Color::rgb(128, 128, 128));
    }
}

} // namespace
