// The report frame's PDF made by the generator: its status window, the name completed with the folder of
// the session's setting and ".pdf", the report's title and paper, and the file opened when asked.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "core/pdfreport/PdfReport.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "tests/core/pdfreport/PdfFixture.h"

namespace tespr::test {
namespace {

struct ReportPdfs : PdfFixture, ::testing::Test {
    report::Report landscape{report::Paper::legal(), {500, 500, 7500, 10000}, true};
    report::Band& line = landscape.addBand("LINE", report::BandKind::Detail, 300);
    ReportPdfs()
    {
        installPdfReports(s);
        line.text("?Text", {0, 0, 6000, 250}, std::string("Local Earnings"));
        s.DATAPATH = folder.string();
        report::reportState(s).pdfFolder = report::PdfFolder::Company;
    }
};

TEST_F(ReportPdfs, TheFrameWritesThroughTheGeneratorIntoTheCompanyFolder)
{
    s.PDFFILENAME = "Local Earnings";
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile("Local Earnings");
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 1);
    ticks(ui.on("GeneratePDF"), 2);        // one page, then the finishing tick

    report::ReportFrame frame(s, landscape, {.title = "Local Earnings", .askPreview = false, .records = 1});
    frame.record();
    frame.print(line);
    frame.finish();
    ui.done();

    const std::string pdf = path("Local Earnings.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(shell->opened, std::vector<std::string>{pdf});
    const auto info = runTool({"pdfinfo", pdf}).out;
    EXPECT_NE(info.find("Title:           Local Earnings\n"), std::string::npos) << info;
    // Legal paper turned a quarter: 14 by 8.5 inches.
    EXPECT_NE(info.find("Page size:       1008 x 612 pts"), std::string::npos) << info;
    EXPECT_NE(runTool({"pdftotext", pdf, "-"}).out.find("Local Earnings"), std::string::npos);
}

TEST_F(ReportPdfs, ACancelledGenerationWritesNothingAndSaysSo)
{
    s.PDFFILENAME = path("Cancelled.pdf");
    ui.answerPreview(false, {.pdf = true});
    ui.on("GeneratePDF").press("Cancel");
    ui.expectMessage("Cancel PDF?", "Do you wish to Cancel the PDF Generation?", 1);
    ui.expectMessage("PDF Not Created", "The PDF file was not written:|Cancelled.pdf");

    report::ReportFrame frame(s, landscape, {.askPreview = false, .records = 1, .pdfDialog = false});
    frame.record();
    frame.print(line);
    frame.finish();
    ui.done();
    EXPECT_FALSE(std::filesystem::exists(path("Cancelled.pdf")));
}

// A PDF that cannot be written where it is asked for is told by its name in the company folder and the
// system's reason, and leaves nothing behind: not over a folder of that name, not in a folder this process
// may not write in (where rights stop it: root's are not).
TEST_F(ReportPdfs, APdfThatCannotBeWrittenIsToldWithTheReasonAndLeavesNothing)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder / "Blocked.pdf" / "kept");
    fs::create_directories(folder / "locked");
    struct Case {
        const char* what;
        std::string name, shown, reason;
    };
    std::vector<Case> cases{{"a folder has its name", path("Blocked.pdf"), "Blocked.pdf",
                             "The file cannot be written there: " + std::make_error_code(std::errc::is_a_directory).message()}};
    if (::geteuid() != 0) {
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"a folder without the right to write", path("locked/Wages.pdf"), "locked/Wages.pdf",
                         "Its folder cannot be written in: " + std::make_error_code(std::errc::permission_denied).message()});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        s.PDFFILENAME = k.name;
        ui.answerPreview(false, {.pdf = true});
        ticks(ui.on("GeneratePDF"), 2);
        ui.expectMessage("PDF Not Created", "The PDF file was not written:|" + k.shown + "|" + k.reason + ".");
        report::ReportFrame frame(s, landscape, {.askPreview = false, .records = 1, .pdfDialog = false});
        frame.record();
        frame.print(line);
        frame.finish();
        ui.done();
        EXPECT_TRUE(shell->opened.empty());
    }
    fs::permissions(folder / "locked", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_directory(folder / "Blocked.pdf"));
    EXPECT_TRUE(fs::is_empty(folder / "locked"));
    // Nothing half-written is left beside them, hidden or not.
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() != ".wmf")
            left.push_back(fs::relative(e.path(), folder).string());
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

} // namespace
} // namespace tespr::test
