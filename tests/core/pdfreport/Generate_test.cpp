// The generation run, end to end: report pages in, PDF files out, checked with the outside PDF tools.
#include <gtest/gtest.h>

#include <fstream>

#include "core/pdfreport/PdfReport.h"
#include "platform/report/PagePdf.h"
#include "platform/runtime/Paths.h"
#include "tests/core/pdfreport/PdfFixture.h"

namespace tespr::test {
namespace {

// Each test gets a new generator that works in the fixture's folder. The usual course is to make
// page files, call init, script the window's steps through ui, and then call Generate, which runs
// through those steps itself; the script must therefore be complete before the call.
struct Generate : PdfFixture, ::testing::Test {
    PdfReportGenerator g;
    Generate()
    {
        g.Construct();
        g.currentFolder = folder;
    }
    // The name is given without an extension: "Register" ends up as Register.pdf in the fixture's
    // folder.
    void init(const std::string& name) { g.Init(nullptr, folder.string(), name); }
    // Counts the intermediate files, known by names that start with "pdf", in the process's temp
    // folder. Tests expect 0 after a run, whether it succeeded, failed or was cancelled.
    int tempPdfs() const
    {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(processTempFolder()))
            if (e.path().filename().string().rfind("pdf", 0) == 0)
                ++n;
        return n;
    }
};

TEST_F(Generate, TwoPageReportIsSplitPerPageAndOnePageProtected)
{
    auto pages = reportPages(2, "Payroll Register");
    init("Register");
    g.SetTitle("Payroll Register");
    g.SetRunAfter(true);
    ticks(ui.on("GeneratePDF"), 3);   // two pages, then the finishing tick
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();

    const std::string pdf = path("Register.pdf");
    EXPECT_EQ(g.FILENAME, pdf);
    ASSERT_EQ(*g.GENFILENAMELIST, std::vector<std::string>{pdf});
    EXPECT_EQ(runTool({"qpdf", "--check", pdf}).exitCode, 0);
    EXPECT_EQ(pdfPages(pdf), 2);
    auto text = pdfText(pdf);
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    EXPECT_NE(text.find("Page 2"), std::string::npos);
    EXPECT_NE(text.find("Payroll Register"), std::string::npos);
    EXPECT_EQ(shell->opened, std::vector<std::string>{pdf});
    EXPECT_EQ(tempPdfs(), 0);

    // Cut the run into one file per page; the second is protected with the employee's password.
    PdfDocumentEditor run;
    run.currentFolder = folder;
    ASSERT_EQ(run.Init(true, false), 0);
    ASSERT_EQ(run.Open(false, true, {}, pdf), 0);
    for (int page = 1; page <= 2; ++page) {
        PdfDocumentEditor one;
        one.currentFolder = folder;
        ASSERT_EQ(one.Init(true, false), 0);
        // The -1 appends the pages at the end, and the equal first and last page numbers take a
        // single page out of the run.
        ASSERT_EQ(one.InsertPages(run, -1, page, page), 0) << one.lastMessage();
        if (page == 2) {
            // The first password stays empty; the second is the one needed to open the file, as
            // the qpdf and pdftotext calls below show.
            ASSERT_EQ(one.Encrypt("", "s3cret", -4, 128), 0) << one.lastMessage();
        }
        ASSERT_EQ(one.Save(false, -1, 2, true, "Voucher #" + std::to_string(page) + ".pdf"), 0) << one.lastMessage();
    }
    const std::string first = path("Voucher #1.pdf"), second = path("Voucher #2.pdf");
    EXPECT_EQ(pdfPages(first), 1);
    // With this option qpdf's exit code is an answer rather than a success flag: 0 means a
    // password is needed.
    EXPECT_EQ(runTool({"qpdf", "--requires-password", first}).exitCode, 2);    // not encrypted
    EXPECT_EQ(runTool({"qpdf", "--requires-password", second}).exitCode, 0);   // needs a password
    EXPECT_EQ(runTool({"qpdf", "--password=s3cret", "--check", second}).exitCode, 0);
    EXPECT_NE(pdfText(first).find("Page 1"), std::string::npos);
    EXPECT_EQ(pdfText(first).find("Page 2"), std::string::npos);
    // The final "-" makes pdftotext write to standard output, which is where the out field gets
    // the text.
    EXPECT_NE(runTool({"pdftotext", "-upw", "s3cret", second, "-"}).out.find("Page 2"), std::string::npos);
}

TEST_F(Generate, ProgressShowsEachPageAndCancelAnsweredNoGoesOn)
{
    auto pages = reportPages(3);
    init("Register");
    std::vector<std::string> seen;
    auto& v = ui.on("GeneratePDF");
    // Notes the progress text at the moment of the tick; once Generate has returned, the window's
    // state can no longer be looked at step by step.
    auto look = [&](Window& w) { seen.push_back(w.control("?LOC:PCTDONE").display()); };
    ticks(v, 1).check(look).check([](Window& w) {
        EXPECT_EQ(w.control("?STATUSMESSAGE").display(), "Generating PDF: Register");
        // One page of three is 33.3 percent, shown as the whole number 33.
        EXPECT_EQ(w.control("?PROGRESS1").progressValue, 33);
    });
    v.press("?CANCEL");
    // Answers with button 2, which lets the run go on; button 1 is the answer that stops it in the
    // next test.
    ui.expectMessage("Cancel PDF?", "Do you wish to Cancel the PDF Generation?", 2);
    ticks(v, 1).check(look);
    ticks(v, 1).check(look);
    // The page ticks are used up by now; this one finishes the document.
    ticks(v, 1);
    EXPECT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();
    EXPECT_EQ(seen, (std::vector<std::string>{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, Icon::Question);
    EXPECT_EQ(ui.messages[0].defaultButton, 2);
    EXPECT_EQ(pdfPages(path("Register.pdf")), 3);
}

TEST_F(Generate, CancelAnsweredYesStopsWithoutFileOrLeftovers)
{
    auto pages = reportPages(3);
    init("Register");
    // Opening afterwards is switched on so that the empty shell list below proves the cancel
    // prevented it.
    g.SetRunAfter(true);
    auto& v = ui.on("GeneratePDF");
    ticks(v, 1).press("?CANCEL");
    ui.expectMessage("Cancel PDF?", "Do you wish to Cancel the PDF Generation?", 1);
    // A cancelled run answers 0, the same value as a run that had nothing to do or could not save.
    EXPECT_EQ(g.Generate(s, pages, true, 0, 0), 0);
    ui.done();
    EXPECT_FALSE(std::filesystem::exists(path("Register.pdf")));
    EXPECT_TRUE(g.GENFILENAMELIST->empty());
    EXPECT_TRUE(shell->opened.empty());
    EXPECT_EQ(tempPdfs(), 0);
}

TEST_F(Generate, SplitRunNamesFilesWithZeroFilledNumbersAndOpensNothing)
{
    auto pages = reportPages(10);
    init("Checks");
    g.SetRunAfter(true);
    ticks(ui.on("GeneratePDF"), 20);   // each file: its page, then its finishing tick
    // The last argument is the number of pages per file, so ten pages give ten files. Their
    // numbers are filled to two digits, from _01 to _10, which keeps them in order when sorted by
    // name.
    EXPECT_EQ(g.Generate(s, pages, true, 0, 1), 1);
    ui.done();
    ASSERT_EQ(g.GENFILENAMELIST->size(), 10u);
    EXPECT_EQ(g.GENFILENAMELIST->front(), path("Checks_01.pdf"));
    EXPECT_EQ(g.GENFILENAMELIST->back(), path("Checks_10.pdf"));
    EXPECT_NE(pdfText(path("Checks_10.pdf")).find("Page 10"), std::string::npos);
    // A split run opens no file even though SetRunAfter(true) was called.
    EXPECT_TRUE(shell->opened.empty());
}

TEST_F(Generate, SplitRunTakesItsNamesFromTheOutputList)
{
    auto pages = reportPages(3);
    init("");
    g.OUTFILENAMELIST->assign({"first.pdf", "second.pdf"});
    // Two pages per file split three pages into 2 and 1, and each file adds a finishing tick: 2 +
    // 1 + 1 + 1 = 5.
    ticks(ui.on("GeneratePDF"), 5);
    EXPECT_EQ(g.Generate(s, pages, true, 0, 2), 1);
    ui.done();
    // The list reports the names just as they were given, without a folder, while the files
    // themselves are written to the current folder.
    EXPECT_EQ(*g.GENFILENAMELIST, (std::vector<std::string>{"first.pdf", "second.pdf"}));
    EXPECT_EQ(pdfPages(path("first.pdf")), 2);
    EXPECT_NE(pdfText(path("second.pdf")).find("Page 3"), std::string::npos);
}

TEST_F(Generate, SeveralKitDocumentsAreJoinedAndUnreadablePagesLeftOut)
{
    auto pages = reportPages(5);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Generate reads it.
    std::ofstream(path("junk.wmf")) << "not a page";
    // Placed third, between readable pages, so that the pages after it must still be drawn.
    pages.insert(pages.begin() + 2, path("junk.wmf"));
    init("Joined");
    // The unreadable entry takes a tick as well: six entries and the finishing tick make seven.
    ticks(ui.on("GeneratePDF"), 7);
    EXPECT_EQ(g.Generate(s, pages, false, 2, 0), 1);
    ui.done();
    EXPECT_EQ(pdfPages(path("Joined.pdf")), 5);
    EXPECT_EQ(tempPdfs(), 0);
}

TEST_F(Generate, NothingToDoAnswersZeroWithoutAWindow)
{
    init("Register");
    EXPECT_EQ(g.Generate(s, {}, true, 0, 0), 0);
    auto pages = reportPages(1);
    // Init has filled FILENAME; clearing it leaves a page to print but nowhere to write it.
    g.FILENAME.clear();
    EXPECT_EQ(g.Generate(s, pages, true, 0, 0), 0);
    EXPECT_TRUE(ui.windows.empty());
}

TEST_F(Generate, FailedSaveAnswersZeroAndOpensNothing)
{
    auto pages = reportPages(1);
    init("C:\\no such folder\\Register");
    g.SetRunAfter(true);
    // Both ticks still take place, the page and then the finish, because the missing folder
    // matters only when the document is saved.
    ticks(ui.on("GeneratePDF"), 2);
    EXPECT_EQ(g.Generate(s, pages, true, 0, 0), 0);
    ui.done();
    EXPECT_TRUE(g.GENFILENAMELIST->empty());
    EXPECT_TRUE(shell->opened.empty());
    // The intermediate file has to go even when the save fails.
    EXPECT_EQ(tempPdfs(), 0);
}

TEST_F(Generate, ViewerApplicationGetsTheFileAsAnArgument)
{
    auto pages = reportPages(1);
    // The blanks and the semicolon must reach the viewer inside one argument. A command line put
    // together as text would be split at them.
    init("Reg; rm -rf x");
    // The blanks around the program name are trimmed before it is run.
    g.SetRunAfter(true, "  viewer ");
    ticks(ui.on("GeneratePDF"), 2);
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();
    ASSERT_EQ(shell->runs.size(), 1u);
    EXPECT_EQ(shell->runs[0].program, "viewer");
    EXPECT_EQ(shell->runs[0].args, std::vector<std::string>{path("Reg; rm -rf x.pdf")});
}

TEST_F(Generate, SecuritySettingProtectsTheOutput)
{
    auto pages = reportPages(1);
    init("Secret");
    g.VBENABLESECURITY = 3;
    g.VSUSERPW = "user";
    g.VSOWNERPW = "owner";
    g.PERMISSIONS = -4;
    g.SetAuthor("  Tessaro  ");
    ticks(ui.on("GeneratePDF"), 2);
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();
    const auto pdf = path("Secret.pdf");
    EXPECT_EQ(runTool({"qpdf", "--requires-password", pdf}).exitCode, 0);
    // Opening with the user password also proves that this password was set.
    auto info = runTool({"pdfinfo", "-upw", "user", pdf}).out;
    EXPECT_NE(info.find("AES"), std::string::npos) << info;
    // pdfinfo pads its labels to a fixed column. The name directly after the padding shows that
    // the leading blanks of the author were trimmed.
    EXPECT_NE(info.find("Author:          Tessaro"), std::string::npos) << info;
}

TEST_F(Generate, FileNameMarkersChooseTheOutputFiles)
{
    auto pages = reportPages({"@@OUT Fone.pdf", "second page of one", "@@OUT I1"});
    init("Unused");
    g.OUTFILENAMELIST->push_back(path("two.pdf"));
    g.WPAR->AddMarker(PageMetafileReader::OutputName, 0, "@@OUT");
    g.EMBEDFILENAMES = true;
    // Three pages and a finishing tick for each of the two files.
    ticks(ui.on("GeneratePDF"), 5);
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();
    EXPECT_EQ(*g.GENFILENAMELIST, (std::vector<std::string>{"one.pdf", path("two.pdf")}));
    EXPECT_EQ(pdfPages(path("one.pdf")), 2);
    EXPECT_EQ(pdfPages(path("two.pdf")), 1);
    // The marker steers the run and must not show up on the page.
    EXPECT_EQ(pdfText(path("one.pdf")).find("@@OUT"), std::string::npos);
}

// A long report's document is drawn by the report engine's helpers while the ticks show it (on a clock
// that moves, as a clerk's does): the same pages and texts as the printed path writes from the same files.
TEST_F(Generate, ALongReportHasThePagesAndTextsOfThePrintedPath)
{
    auto pages = reportPages(40, "Payroll Register");
    // The reference copy, written by the report engine straight from the same page files.
    const std::string printed = path("printed.pdf");
    ASSERT_TRUE(report::writePdf(pages, printed));
    // With a running clock the number of ticks depends on how fast the drawing goes, so the script
    // cannot name an exact count.
    s.setClock(std::make_shared<SystemClock>());
    init("Register");
    auto& v = ui.on("GeneratePDF");
    for (int i = 0; i < 100; ++i)   // more than the ticks can be: idle steps left over are no fault
        v.idle();
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    const std::string pdf = path("Register.pdf");
    EXPECT_EQ(runTool({"qpdf", "--check", pdf}).exitCode, 0);
    EXPECT_EQ(pdfPages(pdf), 40);
    EXPECT_EQ(pdfText(pdf), pdfText(printed));
    EXPECT_NE(pdfText(pdf).find("Page 40"), std::string::npos);
    EXPECT_EQ(tempPdfs(), 0);
}

// On a clock moved by hand each tick is late: a long report's ticks show a page each, as a short one's.
TEST_F(Generate, ALongReportOnAClockMovedByHandShowsAPageATick)
{
    auto pages = reportPages(20);
    init("Register");
    std::vector<std::string> seen, meant;
    auto& v = ui.on("GeneratePDF");
    for (int i = 1; i <= 20; ++i) {
        // The lambda keeps a reference to seen, which therefore has to live until Generate has run
        // the script.
        ticks(v, 1).check([&](Window& w) { seen.push_back(w.control("?LOC:PCTDONE").display()); });
        meant.push_back("Page " + std::to_string(i) + " of 20");
    }
    // The twenty page ticks are followed by one that finishes the file.
    ticks(v, 1);
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();
    EXPECT_EQ(seen, meant);
    EXPECT_EQ(pdfPages(path("Register.pdf")), 20);
    EXPECT_EQ(tempPdfs(), 0);
}

// Pages stretched onto other paper are drawn a page a tick, as the kit's page writer places them.
TEST_F(Generate, ALongReportOnOtherPaperIsStretchedOntoIt)
{
    auto pages = reportPages(20);
    s.setClock(std::make_shared<SystemClock>());
    init("Legal");
    // The sizes are in thousandths of an inch: 14000 is 14 inches or 1008 points, and 8500 is 8.5
    // inches or 612 points, the size pdfinfo reports below.
    g.SetPaper(256, UnitsThousandths, 0, 14000, 8500);
    auto& v = ui.on("GeneratePDF");
    // A page a tick needs at least 21 steps for twenty pages; sixty leave room for ticks that draw
    // nothing.
    for (int i = 0; i < 60; ++i)
        v.idle();
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    const std::string pdf = path("Legal.pdf");
    EXPECT_EQ(pdfPages(pdf), 20);
    const auto info = runTool({"pdfinfo", pdf}).out;
    EXPECT_NE(info.find("Page size:       612 x 1008 pts"), std::string::npos) << info;
    EXPECT_NE(pdfText(pdf).find("Page 20"), std::string::npos);
    EXPECT_EQ(tempPdfs(), 0);
}

// A cancel while the helpers draw stops them and leaves neither the file nor an intermediate one.
TEST_F(Generate, ALongReportCancelledWhileDrawnLeavesNoFiles)
{
    // So many pages keep the drawing busy when the cancel comes after a single idle step.
    auto pages = reportPages(200);
    s.setClock(std::make_shared<SystemClock>());
    init("Register");
    auto& v = ui.on("GeneratePDF");
    v.idle().press("?CANCEL");
    ui.expectMessage("Cancel PDF?", "Do you wish to Cancel the PDF Generation?", 1);
    EXPECT_EQ(g.Generate(s, pages, true, 0, 0), 0);
    ui.done();
    EXPECT_FALSE(std::filesystem::exists(path("Register.pdf")));
    EXPECT_EQ(tempPdfs(), 0);
}

} // namespace
} // namespace tespr::test
