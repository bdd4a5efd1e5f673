// The report frame driven as a user would: preview question, progress, cancel, printing, PDF, e-mail and
// the text export, on a small report of several pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/Frame.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Str.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "tests/platform/report/TestFiles.h"

using namespace tespr;
using namespace tespr::report;
using tespr::report::test::ScratchDir;

namespace {

using tespr::report::Rect;

const char* PreviewQuestion = "Do you wish to PREVIEW this Report?";
const char* CancelQuestion = "Are you sure you want to CANCEL this Report?";
const char* PartialQuestion = "Report Cancellation Requested!||Preview Report generated so far?";

// Gives each test a session with a fixed clock, a scripted user and a printer that only records.
// Members are built in the order they are declared, and several of them depend on that order.
struct FrameTest : ::testing::Test {
    ScratchDir dir;
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(Date::fromYmd(2026, 12, 16), Time::fromHms(9, 30));
    Session s;
    ScriptUi ui;
    std::shared_ptr<RecordingPrinter> printed = std::make_shared<RecordingPrinter>();

    // Ten detail lines a page.
    Report report{Paper::letter(), Rect{500, 500, 7500, 10000}};
    // Initialised from report, so it must stay declared below it.
    Band& detail = report.addBand("DETAIL", BandKind::Detail, 1000);
    // The controls are bound to id and amount and read them at print time. walk() therefore sets
    // both before it prints each line.
    int id = 0;
    Decimal amount;

    FrameTest()
    {
        s.setUi(ui);
        s.setClock(clock);
        // Both folders point at the scratch folder, so a bare file name typed in a test ends up
        // there and not in the directory the tests run from.
        s.currentFolder = dir.path();
        s.DATAPATH = dir.path();
        setPrinter(s, printed);
        detail.text("ID", {0, 0, 1000, 200}, id, "@n5");
        detail.text("AMOUNT", {4000, 0, 2000, 200}, amount, "@n-14.2", Align::Right);
        // In place of the library's generator: the pages as one PDF under the name as given.
        reportState(s).pdfWriter = [this](Session&, const Report&, const std::vector<std::string>& files,
                                          const PdfRequest& want) -> std::optional<std::string> {
            // The request is recorded before anything is written, so a test can also tell that no
            // PDF was asked for at all.
            pdfs.push_back(want);
            std::vector<PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*readMetafile(f));
            const auto named = std::filesystem::path(want.fileName);
            // A name that carries a folder is used as it stands, and a bare name goes into the
            // folder of the request.
            const auto file = (named.has_parent_path() ? named : want.folder / named).string();
            if (!writePdf(pages, file))
                return std::nullopt;
            return file;
        };
    }
    // Although declared below the constructor, this is built before the constructor body runs, and
    // the writer set there reaches it through the fixture.
    std::vector<PdfRequest> pdfs;

    // The walk of a report over `rows` records; the user presses Cancel before record `cancelAt`.
    int walk(ReportFrame& frame, int rows, int cancelAt = 0)
    {
        int done = 0;
        for (int i = 1; i <= rows; ++i) {
            if (i == cancelAt)
                frame.requestCancel();
            // Asked before the record prints, so a confirmed cancel at 15 leaves 14 lines. If the
            // user decides to go on, this is false and record 15 itself still prints.
            if (frame.cancelled())
                break;
            id = i;
            // Record 7 gets 7000.25, so each line has its own amount, and the expected text
            // follows from the record number.
            amount = Decimal::parse(std::to_string(i * 1000) + ".25").value();
            frame.print(detail);
            auto cell = format(amount, "@n-14.2");
            // The picture pads the amount on the left to a fixed width, which suits the page; the
            // export line wants the bare number.
            frame.exportLine({std::to_string(i), cell.substr(cell.find_first_not_of(' '))});
            // Called once for each record, because this is what moves the progress bar.
            frame.record();
            ++done;
        }
        return done;
    }

    // Looks for part of a text, so "1,000.25" would also match "11,000.25". On the first page,
    // with records 1 to 10, only record 1 has it.
    static bool onPage(const PageMetafile& page, const std::string& text)
    {
        for (auto* t : page.texts())
            if (t->text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // True as soon as one file is left, so a false result means all are gone. It is also false for
    // an empty list, so check that the list has entries first.
    static bool exists(const std::vector<std::string>& files)
    {
        for (const auto& f : files)
            if (std::filesystem::exists(f))
                return true;
        return false;
    }
};

TEST_F(FrameTest, DeclinedPreviewPrintsEveryPageWithCopiesAndDeletesThePageFiles)
{
    // The answers are button numbers: 1 is Yes and 2 is No, and No sends the report straight to
    // the printer.
    ui.expectMessage("Preview", PreviewQuestion, 2);
    ReportFrame frame(s, report, {.title = "Check Register", .records = 25, .copies = 2, .collate = false});
    EXPECT_EQ(walk(frame, 25), 25);
    // Taken before finish(), which deletes the page files; the names are needed afterwards to look
    // for them.
    auto files = frame.run().pageFiles();
    EXPECT_EQ(frame.finish(), FrameResult::Completed);

    ASSERT_EQ(printed->jobs.size(), 1u);
    const auto& job = printed->jobs[0];
    EXPECT_EQ(job.job.title, "Check Register");
    EXPECT_EQ(job.job.copies, 2);
    EXPECT_FALSE(job.job.collate);
    // 25 records at ten a page make pages of 10, 10 and 5.
    ASSERT_EQ(job.pages.size(), 3u);
    // Each value is formatted when its line prints, not when the band was built.
    EXPECT_TRUE(onPage(job.pages[0], "1,000.25"));
    EXPECT_TRUE(onPage(job.pages[2], "25,000.25"));
    EXPECT_FALSE(onPage(job.pages[0], "25,000.25"));

    // The response is 1 for a completed report and 2 for a cancelled or an empty one, as the tests
    // below show.
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    EXPECT_EQ(ui.progressShown.front(), (std::pair<std::string, int>("Printing Report", 0)));
    // A percentage of -1 marks the closing of the progress window.
    EXPECT_EQ(ui.progressShown.back().second, -1);
    EXPECT_NE(std::find(ui.progressShown.begin(), ui.progressShown.end(),
                        std::pair<std::string, int>("Printing Report", 100)),
              ui.progressShown.end());
    // The window is redrawn per tick of 25 records, not per record.
    EXPECT_EQ(ui.progressShown.size(), 3u);
    EXPECT_EQ(frame.recordsRead(), 25);
    EXPECT_FALSE(files.empty());
    EXPECT_FALSE(exists(files));
    ui.done();
}

// A run keeps its pages in one folder of its own inside the process's private folder (swept with it when the
// process is killed), and that folder goes whole when the run ends, the printed pages with it.
TEST_F(FrameTest, ARunsPagesShareAFolderOfTheirOwnThatGoesWithTheRun)
{
    ui.expectMessage("Preview", PreviewQuestion, 2);
    std::filesystem::path folder;
    {
        ReportFrame frame(s, report, {.title = "Check Register"});
        walk(frame, 25);
        // Ending the run early puts the last page on file too, so all three names can be checked.
        // The frame's own finish() must still print those pages afterwards.
        ASSERT_TRUE(frame.run().finish());
        const auto files = frame.run().pageFiles();
        ASSERT_EQ(files.size(), 3u);
        folder = std::filesystem::path(files[0]).parent_path();
        for (const auto& f : files)
            EXPECT_EQ(std::filesystem::path(f).parent_path(), folder) << f;
        // The run folder has to be a child of the process folder and not that folder itself, since
        // removing it whole would otherwise take the files of other runs along.
        EXPECT_NE(folder, processTempFolder());
        EXPECT_EQ(folder.parent_path(), processTempFolder());
        EXPECT_EQ(frame.finish(), FrameResult::Completed);
        // Checked while the frame is still alive: finish() removes the folder, not the destructor.
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
    ASSERT_EQ(printed->jobs.size(), 1u);
    // The folder is gone by now, so the recording printer must have read the pages while it was
    // called.
    EXPECT_EQ(printed->jobs[0].pages.size(), 3u);
    // A second run makes a folder of its own.
    ui.expectMessage("Preview", PreviewQuestion, 2);
    ReportFrame again(s, report, {.title = "Check Register"});
    walk(again, 5);
    ASSERT_TRUE(again.run().finish());
    ASSERT_EQ(again.run().pageFiles().size(), 1u);
    const auto second = std::filesystem::path(again.run().pageFiles()[0]).parent_path();
    EXPECT_EQ(second.parent_path(), processTempFolder());
    EXPECT_EQ(again.finish(), FrameResult::Completed);
    EXPECT_FALSE(std::filesystem::exists(second));
    ui.done();
}

TEST_F(FrameTest, CancelAsksAndMayPreviewThePagesMadeSoFar)
{
    struct Case {
        int sure, partial;      // answers: 1 Yes, 2 No, 3 Ignore (0: not asked)
        int rowsPrinted;
        int previewPages;       // -1: no previewer
        FrameResult result;
    };
    const Case cases[] = {
        {2, 0, 25, 3, FrameResult::Completed},   // not sure: the run goes on
        {1, 1, 14, 2, FrameResult::Cancelled},   // preview the two pages made so far
        {1, 2, 14, -1, FrameResult::Cancelled},  // nothing shown
        {1, 3, 25, 3, FrameResult::Completed},   // ignore: the run goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sure << "/" << c.partial);
        // Each case has its own scripted user, so that the log and the unanswered questions of one
        // case cannot leak into the next.
        ScriptUi script;
        s.setUi(script);
        script.expectMessage("Preview", PreviewQuestion, 1);
        script.expectMessage("Question", CancelQuestion, c.sure);
        // The second question comes only after a Yes to the first; a No goes back to the report at
        // once.
        if (c.partial)
            script.expectMessage("Question", PartialQuestion, c.partial);
        if (c.previewPages >= 0)
            script.answerPreview(false);
        ReportFrame frame(s, report, {.title = "Register", .records = 25});
        // With a cancel before record 15, both ways of going on print all 25 lines on three pages,
        // while a confirmed cancel stops at 14 lines on two.
        EXPECT_EQ(walk(frame, 25, 15), c.rowsPrinted);
        EXPECT_EQ(frame.finish(), c.result);
        if (c.previewPages >= 0) {
            EXPECT_EQ(script.log.back(), "preview Register (" + std::to_string(c.previewPages) + " pages)");
        }
        // A cancelled run answers "cancelled", whether or not its pages so far were shown.
        EXPECT_EQ(s.GLOBALRESPONSE, c.result == FrameResult::Completed ? 1 : 2);
        script.done();
    }
    EXPECT_TRUE(printed->jobs.empty());
}

TEST_F(FrameTest, ConfirmedCancelWhilePrintingPrintsNothing)
{
    // With the preview switched off, the sure question is the only one scripted: there is no offer
    // to show the pages made so far.
    ui.expectMessage("Question", CancelQuestion, 1);
    ReportFrame frame(s, report, {.askPreview = false, .preview = false, .records = 25});
    EXPECT_EQ(walk(frame, 25, 15), 14);
    EXPECT_EQ(frame.finish(), FrameResult::Cancelled);
    EXPECT_TRUE(printed->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

TEST_F(FrameTest, TheBarStartsOverForTheWorkOfTheChosenRecord)
{
    ui.expectMessage("Preview", PreviewQuestion, 2);
    ReportFrame frame(s, report, {.records = 4, .recordsPerTick = 1});
    frame.record();             // one primary record of four
    // Starts a new count at 0 percent with ten units as the whole, so each further record() adds
    // 10 where the first one added a quarter.
    frame.expect(10);           // its work: ten units from nought
    for (int i = 0; i < 5; ++i)
        frame.record();
    // At least one line has to print, or finish() would answer Empty.
    frame.print(detail);
    EXPECT_EQ(frame.finish(), FrameResult::Completed);
    std::vector<int> shown;
    for (auto& [title, percent] : ui.progressShown)
        shown.push_back(percent);
    // 0 opens the window, 25 is one record of four, the second 0 comes from expect(), five units
    // lead up to 50, and -1 closes.
    EXPECT_EQ(shown, (std::vector<int>{0, 25, 0, 10, 20, 30, 40, 50, -1}));
    ui.done();
}

TEST_F(FrameTest, EmptyReportShowsTheNothingToPrintNote)
{
    struct Case {
        bool preview;
        // Without a count the note is the general one. With a count and preview on, the wording
        // changes for 0, 1, 2 and more records.
        std::optional<long long> count;
        std::optional<std::string> own;
        std::string caption, text;
    };
    const Case cases[] = {
        {true, 0, {}, "Nothing to Print...", "The primary file has no records!"},
        {true, 1, {}, "Nothing to Print...", "Your Limits have excluded the one record!"},
        {true, 2, {}, "Nothing to Print...", "Your Limits have excluded both records!"},
        {true, 7, {}, "Nothing to Print...", "Your Limits have excluded all 7 records!"},
        {true, {}, {}, "NOTE...", "Nothing to Preview."},
        {false, 7, {}, "NOTE...", "Nothing to Print."},
        {false, {}, "No checks were written in this period.", "Nothing to Print...",
         "No checks were written in this period."},
    };
    // The case with preview off and a count of 7 still gets the general note, so the count matters
    // only for a preview. A note of the report's own takes the place of both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptUi script;
        s.setUi(script);
        script.expectMessage(c.caption, c.text);
        FrameOptions o{.askPreview = false, .preview = c.preview, .emptyNote = c.own};
        // The count is copied into the lambda, so it does not depend on the case object.
        if (c.count)
            o.emptyCheck = [n = *c.count] { return n; };
        ReportFrame frame(s, report, o);
        EXPECT_EQ(walk(frame, 0), 0);
        EXPECT_EQ(frame.finish(), FrameResult::Empty);
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        EXPECT_EQ(script.messages.back().buttons, "&Ok");
        script.done();
    }
    EXPECT_TRUE(printed->jobs.empty());
}

// The PDF name a clerk types is confined like every typed path: out of the company folder, or to one of its
// private files, it is refused with the reason and no PDF is made.
TEST_F(FrameTest, APdfNameLeadingOutOfTheCompanyIsRefused)
{
    const std::string outside = std::filesystem::path(dir.path()).parent_path() / "Out.pdf";
    // Four ways to be refused: climbing out with a relative path, naming an outside folder in
    // full, naming the company database, and naming a hidden file.
    for (const std::string& typed : {std::string("../Out.pdf"), outside, std::string("company.db"),
                                     std::string(".hidden.pdf")}) {
        SCOPED_TRACE(typed);
        pdfs.clear();
        s.PDFFILENAME = "Register.pdf";
        ui.answerPreview(false, {.pdf = true});
        ui.answerFile(typed);
        // The expected text comes from the resolver itself, so the test checks that its reason
        // reaches the user unchanged and does not fix the wording a second time.
        ui.expectMessage("File Not Allowed", resolveClerkPath(s, typed).refusal);
        ReportFrame frame(s, report, {.title = "Register", .askPreview = false, .records = 2});
        walk(frame, 2);
        frame.finish();
        EXPECT_TRUE(pdfs.empty());
        // A refused name must not replace the one already set, or the next PDF would start from
        // it.
        EXPECT_EQ(s.PDFFILENAME, "Register.pdf");
        EXPECT_FALSE(std::filesystem::exists(outside));
        ui.done();
    }
}

TEST_F(FrameTest, PdfRequestedFromThePreviewerGoesToTheChosenFile)
{
    auto target = dir.file("Register Out.pdf");
    // This preset name only has to lose against the file chosen in the dialog.
    s.PDFFILENAME = "Payroll Check Register.pdf";
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(target);
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 1);
    // Stands in for the real shell, so that asking to view the PDF opens no program during the
    // test.
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);

    ReportFrame frame(s, report, {.title = "Register", .askPreview = false, .records = 25});
    walk(frame, 25);
    frame.finish();

    EXPECT_EQ(s.PDFFILENAME, target);
    // The generator is asked for the chosen file, the report's title, and to show it when written.
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0].fileName, target);
    EXPECT_EQ(pdfs[0].title, "Register");
    EXPECT_TRUE(pdfs[0].view);
    EXPECT_EQ(ui.filesWritten, std::vector<std::string>{target});
    // Needs pdftotext on the machine. It ends each page with a form feed, so counting those gives
    // the three pages of 25 records.
    auto text = test::run({"pdftotext", "-layout", target, "-"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("25,000.25"), std::string::npos);
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\f'), 3);
    ui.done();
}

TEST_F(FrameTest, APdfWithoutAFolderGoesToAFolderThatOutlivesTheProcess)
{
    s.DATAPATH = dir.path();
    s.PDFFILENAME = "Payroll Register";
    const char* home = std::getenv("HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string keptHome = home ? home : "";
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    // Created beforehand so that the Documents setting has a real folder under the changed HOME.
    std::filesystem::create_directories(dir.file("home/Documents"));
    struct Case {
        PdfFolder setting;
        std::string folder;
    };
    for (const Case& k : {Case{PdfFolder::Documents, dir.file("home/Documents")},
                          Case{PdfFolder::Company, dir.path()}}) {
        // The setting is changed between two reports of one session, so it must be read for each
        // PDF and not once at the start.
        reportState(s).pdfFolder = k.setting;
        ui.answerPreview(false, {.pdf = true});
        ui.answerFile("Payroll Register");
        ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        ReportFrame frame(s, report, {.title = "Register", .askPreview = false, .records = 3});
        walk(frame, 3);
        frame.finish();
        ui.done();
        ASSERT_FALSE(pdfs.empty());
        EXPECT_EQ(pdfs.back().folder, k.folder);
        // rfind with position 0 gives 0 only when the folder begins with the temp path. Anything
        // else means the PDF lies outside the folder that is swept with the process.
        EXPECT_NE(pdfs.back().folder.rfind(processTempFolder().string(), 0), 0u);
        EXPECT_FALSE(pdfs.back().view);
    }
    // HOME belongs to the whole process, so later tests would see the scratch folder. A variable
    // that was not set is removed again, not set to an empty text.
    if (home)
        ::setenv("HOME", keptHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(FrameTest, WithoutAGeneratorThePdfIsRefusedAloud)
{
    reportState(s).pdfWriter = nullptr;
    s.PDFFILENAME = dir.file("Register.pdf");
    ui.answerPreview(false, {.pdf = true});
    ui.expectMessage("PDF Not Created", "No PDF generator is set up for this session.");
    // With pdfDialog off the name in PDFFILENAME is taken without asking, which is why no file
    // answer is scripted.
    ReportFrame frame(s, report, {.askPreview = false, .records = 3, .pdfDialog = false});
    walk(frame, 3);
    frame.finish();
    EXPECT_FALSE(std::filesystem::exists(s.PDFFILENAME));
    ui.done();
}

TEST_F(FrameTest, ExportWritesTheLinesAndTheParameterBlock)
{
    auto& st = reportState(s);
    st.LIMIT[0] = "Employees: All";
    // The trailing blanks are there to be trimmed. The unused slot between the two limits must
    // leave no empty line in the export.
    st.LIMIT[2] = "Dates: 01/01/2026 - 12/31/2026   ";
    st.LIMIT[9] = "Tenth line is not exported";
    // A new frame has to clear this queue, or the line would appear at the top of the file.
    st.RXQUEUE = {"left from an earlier run"};
    ui.answerPreview(false, {.exportText = true});
    ui.answerFile("Register.txt");

    ReportFrame frame(s, report, {.askPreview = false, .records = 2});
    // Column headings go through the same call as the data, so they must be sent before the first
    // record.
    frame.exportLine({"Employee", "Net Pay"});
    walk(frame, 2);
    frame.finish();

    // Opened as binary so that the carriage returns in the line ends are compared as written.
    std::ifstream in(dir.file("Register.txt"), std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "Employee\tNet Pay\r\n"
                         "1\t1,000.25\r\n"
                         "2\t2,000.25\r\n"
                         "\r\n"
                         "Report Parameters:\r\n"
                         "Employees: All\r\n"
                         "Dates: 01/01/2026 - 12/31/2026\r\n");
    ui.done();
}

TEST_F(FrameTest, AReportWithAKeyExportsItInPlaceOfTheParameters)
{
    reportState(s).LIMIT[0] = "Employees: All";
    ui.answerPreview(false, {.exportText = true});
    ui.answerFile("Key.txt");
    ReportFrame frame(s, report, {.askPreview = false, .records = 1,
                                  .exportTrailer = std::vector<std::string>{"", "Key:  NT --  No Tax"}});
    walk(frame, 1);
    frame.finish();
    std::ifstream in(dir.file("Key.txt"), std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\t1,000.25\r\n\r\nKey:  NT --  No Tax\r\n");
    ui.done();
}

TEST_F(FrameTest, ExportToAnUnwritablePlaceTellsTheUser)
{
    // ReportExport writes whatever stands in this queue, so it can be tested without running a
    // report.
    reportState(s).RXQUEUE = {"a\tb"};
    ui.answerFile(dir.file("no such folder/out.txt"));
    ui.expectMessage("Export", "The report could not be exported to|" + dir.file("no such folder/out.txt"));
    EXPECT_FALSE(ReportExport(s));
    ui.done();
}

// A filed document of unrecorded origin needs the pay right: an export typed over it by a clerk without
// that right is refused and leaves it whole; a clerk with it replaces it, and the file the export writes
// carries the right of the window that wrote it.
TEST_F(FrameTest, AnExportNeverReplacesAFiledDocumentTheClerkMayNotBeGiven)
{
    std::filesystem::create_directories(dir.file("Printed"));
    const std::string filed = dir.file("Printed/PrintPRLaser 1.pdf");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the export looks at it.
    std::ofstream(filed) << "%PDF-1.4 checks";
    bool mayViewPay = false;
    // The flag is captured by reference, so changing it below changes the clerk's rights without
    // installing a new check. An empty right is held by everyone.
    clerkFileRights(s).holds = [&mayViewPay](Session&, std::string_view right) {
        return right.empty() || (right == payRight && mayViewPay);
    };
    reportState(s).RXQUEUE = {"a\tb"};
    ui.answerFile("Printed/PrintPRLaser 1.pdf");
    ui.expectMessage("File Not Allowed", "You have no right to the file Printed/PrintPRLaser 1.pdf; it was not replaced.");
    EXPECT_FALSE(ReportExport(s));
    std::ifstream kept(filed, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "%PDF-1.4 checks");
    // A refused export must not record an origin either, or the file would no longer count as one
    // of unrecorded origin.
    EXPECT_FALSE(fileOrigin(dir.path(), filed));

    mayViewPay = true;
    {
        // Sets the right of the window for this block only. The check above does not grant
        // "PrintChecks", yet the export goes through: what counts is the right to the file being
        // replaced.
        FileRightScope window(s, "PrintChecks");
        ui.answerFile("Printed/PrintPRLaser 1.pdf");
        EXPECT_TRUE(ReportExport(s));
    }
    EXPECT_EQ(fileOrigin(dir.path(), filed).value_or("none"), "PrintChecks");
    // Once the scope has closed, the session is back at the pay right.
    EXPECT_EQ(clerkFileRights(s).right, payRight);
    ui.done();
}

TEST(SystemPrinter, HandsOnePdfToLpAsArguments)
{
    ScratchDir dir;
    Report r(Paper::letter(), Rect{500, 500, 7500, 10000});
    auto& b = r.addBand("DETAIL", BandKind::Detail, 1000);
    b.text("T", {0, 0, 3000, 200}, std::string("hello"));
    int n = 0;
    ReportRun run(r, [&](int) {
        auto name = dir.file("p" + std::to_string(++n) + ".wmf");
        // Creates the file empty, so that the name handed to the run already exists.
        std::ofstream{name};
        return name;
    });
    run.print(b);
    ASSERT_TRUE(run.finish());

    RecordingShell shell;
    SystemPrinter p(shell);
    // The title holds characters a shell would act on. It must reach lp as one unchanged argument,
    // which works because the arguments are passed as a list and not as a command line.
    EXPECT_TRUE(p.print(run.pageFiles(), {"Pay; rm -rf ~", 3, true}));
    ASSERT_EQ(shell.runs.size(), 1u);
    const auto& call = shell.runs[0];
    EXPECT_EQ(call.program, "lp");
    // Seven fixed arguments and then the PDF. The "--" before it ends the options, so a file name
    // starting with a dash would not be read as one.
    ASSERT_EQ(call.args.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(call.args.begin(), call.args.begin() + 7),
              (std::vector<std::string>{"-n", "3", "-o", "collate=true", "-t", "Pay; rm -rf ~", "--"}));
    // Waiting is required because the copy is deleted right after the call; without it lp could
    // find the file gone.
    EXPECT_TRUE(call.wait);
    // The spooled copy is removed once lp returns.
    EXPECT_FALSE(std::filesystem::exists(call.args[7]));

    // The program now reports 1 in place of success, and print() must pass that on as a failure.
    shell.result = {true, 1};
    EXPECT_FALSE(p.print(run.pageFiles(), {"x", 1, true}));
}

TEST(BandPicture, AnUnknownPictureIsRefusedWhenTheControlIsMade)
{
    Report r(Paper::letter(), Rect{500, 500, 7500, 10000});
    auto& b = r.addBand("DETAIL", BandKind::Detail, 1000);
    Dec<15, 2> pay = Decimal(12);
    // Thrown while the band is being built, so a wrong picture shows up before any page is
    // printed.
    EXPECT_THROW(b.text("PAY", {0, 0, 1000, 200}, pay, "@q9"), PictureError);
    Date d = Date::fromYmd(2026, 3, 5);
    // The month is padded with a blank and the day with a nought, which keeps the text at ten
    // characters.
    EXPECT_EQ(b.text("D", {0, 0, 1000, 200}, d, "@d2").currentText(), " 3/05/2026");
    auto& payText = b.text("PAY", {0, 0, 1000, 200}, pay, "@n-10.2");
    // The picture sets a width of ten: 12.00 gets five blanks in front, and -1,234.50, with its
    // comma and sign, gets one.
    EXPECT_EQ(payText.currentText(), "     12.00");
    pay = Decimal::parse("-1234.5").value();
    // The control made before the change shows the new amount, so it refers to the variable and
    // keeps no copy. The variable must live as long as the band.
    EXPECT_EQ(payText.currentText(), " -1,234.50");
    Str<20> name = "Ann Smith";
    // A text picture cuts at its width, here after five characters.
    EXPECT_EQ(b.text("N", {0, 0, 1000, 200}, name, "@s5").currentText(), "Ann S");
    Time t = Time::fromHms(14, 5);
    EXPECT_EQ(b.text("T", {0, 0, 1000, 200}, t, "@t1").currentText(), "14:05");
}

} // namespace
