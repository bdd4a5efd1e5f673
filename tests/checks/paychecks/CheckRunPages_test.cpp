// The pages of a check run's PDFs: a job long enough to be drawn by several helpers in runs and joined has
// the same pages, in the same order, as the printed pages drawn in one pass, and its split gives each check
// its own one-page file holding its page.
#include <filesystem>
#include <sstream>

#include "tests/checks/paychecks/CheckRunFixture.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// A PDF's text page by page (pdftotext ends each page with a form feed).
std::vector<std::string> pageTexts(const std::string& pdf)
{
    const ToolRun r = runTool({"pdftotext", "-layout", "-q", pdf, "-"});
    std::vector<std::string> pages;
    std::string page;
    std::istringstream in(r.out);
    while (std::getline(in, page, '\f'))
        pages.push_back(page);
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

TEST(CheckRunPages, LongJobsPdfHasThePrintedPagesAndOneFilePerCheck)
{
    // Enough checks for the job's PDF to be drawn in runs on several helpers and joined.
    constexpr int checks = 40;
    TestCompany c;
    Session& s = c.session();
    s.currentFolder = c.folder();
    suiteSettings(s).INIPATH = c.folder().string();
    seedPostedWeek(c, checks);
    CheckClerk jane(s, "JQ");
    openWindow(s, checks);

    const fs::path copies = c.folder() / "seen";
    fs::create_directories(copies);
    std::vector<std::string> checkFiles;
    std::string jobPdf;
    jane.paper();
    jane.ui.on("SwapPaperWindow")
        .call([&] {
            // The run's PDFs as the plain paper prompt finds them; the run removes them when it ends.
            for (const auto& f : checkModule(s).jobPdfs) {
                const fs::path copy = copies / fs::path(f).filename();
                if (fs::exists(copy))
                    continue;
                fs::copy_file(f, copy);
                if (copy.filename() == "Paychecks.pdf")
                    jobPdf = copy.string();
                else
                    checkFiles.push_back(copy.string());
            }
        })
        .press("?CONTINUE");
    jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    ASSERT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    jane.ui.done();

    // The pages the printer was given, drawn into one PDF in one pass.
    ASSERT_EQ(jane.printer->jobs.size(), 1u);
    const auto& printed = jane.printer->jobs.front().pages;
    ASSERT_EQ(printed.size(), std::size_t(checks));
    const std::string reference = (copies / "reference.pdf").string();
    ASSERT_TRUE(report::writePdf(printed, reference, 1));

    ASSERT_FALSE(jobPdf.empty());
    const auto job = pageTexts(jobPdf);
    const auto expected = pageTexts(reference);
    ASSERT_EQ(job.size(), std::size_t(checks));
    EXPECT_EQ(job, expected);

    // One file per check, of one page: the job's page that shows its check number.
    ASSERT_EQ(checkFiles.size(), std::size_t(checks));
    for (const std::string& file : checkFiles) {
        SCOPED_TRACE(file);
        EXPECT_EQ(pdfPages(file), 1);
        const auto own = pageTexts(file);
        ASSERT_EQ(own.size(), 1u);
        const std::string number = fs::path(file).stem().string().substr(std::string("Paycheck #").size());
        int showing = 0;
        for (const std::string& page : job)
            showing += page == own.front();
        EXPECT_EQ(showing, 1);
        EXPECT_NE(own.front().find(number), std::string::npos);
    }
}

} // namespace
} // namespace tespr
