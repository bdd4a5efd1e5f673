/*
 * Checks the texts, page file names and look that the library gives to reports. The display string
 * tests write a settings file into a fresh folder, make that the session's current folder, load,
 * and compare the strings kept for the session. The frame tests build small reports and see
 * whether a frame picks up those texts, names, fonts and colours. Loading or installing the
 * library's services reaches beyond one session, so these tests set the state they need before
 * building a frame.
 */
#include "core/library/ReportTexts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/library/Startup.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "platform/runtime/Paths.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Report.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {
// A folder of the test's own, named by process and test so that parallel runs do not meet. Tests
// declare it before the session, so it is deleted after the session has gone.
struct Folder {
    fs::path path = fs::path(::testing::TempDir()) / ("texts-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};
} // namespace

TEST(LoadDisplayStrings, DefaultsAndTheCallersTextsWithoutTheSection)
{
    Folder f;
    Session s;
    s.currentFolder = f.path;
    // The file exists but lacks the wanted section, so its ButtonOk must be ignored and the
    // default "&Ok" kept.
    std::ofstream(f.path / "CPCSRPTS.INI") << "[Other]\nButtonOk=Fine\n";
    LoadDisplayStrings(s, "Do you wish to PREVIEW this Report?", "Preview", "", "CPCSRPTS.INI");
    const DisplayStrings& d = displayStrings(s);
    EXPECT_EQ(d.ProgWinTitlePrvw, "Generating Report");
    EXPECT_EQ(d.AskPrvwDialogText, "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(d.AskPrvwDialogTitle, "Preview");
    EXPECT_EQ(d.ProgWinUsrText, "");
    EXPECT_EQ(d.CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?");
    EXPECT_EQ(d.NothingToPrntText, "Nothing to Print.");
    EXPECT_EQ(d.ButtonOk, "&Ok");
}

TEST(LoadDisplayStrings, ReadsTheSectionAndABlankNameMeansWinIni)
{
    Folder f;
    Session s;
    s.currentFolder = f.path;
    // The 80 characters are more than this text may hold; 64 of them remain.
    std::ofstream(f.path / "WIN.INI") << "[DISPLAY STRINGS 2.0]\nNothingToPrntText=Rien\nProgWinRecText="
                                      << std::string(80, 'x') << "\n";
    // The blank file name leads to WIN.INI, looked up here in the session's current folder.
    LoadDisplayStrings(s, "q", "c", "line", "   ");
    EXPECT_EQ(displayStrings(s).NothingToPrntText, "Rien");
    EXPECT_EQ(displayStrings(s).ProgWinRecText, std::string(64, 'x'));
    EXPECT_EQ(displayStrings(s).ProgWinUsrText, "line");
}

TEST(LoadDisplayStrings, NamedTextsInAnyOrderAndTheFurtherKeys)
{
    Folder f;
    Session s;
    s.currentFolder = f.path;
    // The limit differs from text to text: this one keeps 255 of the 300 characters, where
    // ProgWinRecText keeps 64.
    std::ofstream(f.path / "CPCSRPTS.INI") << "[DISPLAY STRINGS 2.0]\nButtonYes=Oui\nNoDfltPrtrText="
                                           << std::string(300, 'w') << "\n";
    LoadDisplayStrings(s, {.settingsFile = "CPCSRPTS.INI", .progressLine = "Week 51", .previewCaption = "Preview",
                           .previewText = "Do you wish to PREVIEW this Report?"});
    const DisplayStrings& d = displayStrings(s);
    EXPECT_EQ(d.ProgWinUsrText, "Week 51");
    EXPECT_EQ(d.AskPrvwDialogTitle, "Preview");
    EXPECT_EQ(d.AskPrvwDialogText, "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(d.ButtonYes, "Oui");
    EXPECT_EQ(d.NoDfltPrtrText, std::string(255, 'w'));
    // Keys that the section does not name keep their defaults, even when others in it were read.
    EXPECT_EQ(d.PrinterDlgTitle, "Report Destination");
    EXPECT_EQ(d.AsciiOutMasks, "Text|*.TXT|All Files|*.*");
    EXPECT_EQ(d.DynLblErrText2, "||Does not support paper type:");
}

// Report frames of the platform take their texts and page files from the library once it is loaded.
TEST(ReportServices, FramesUseTheSitesTextsAndTheLibrarysPageFiles)
{
    Folder f;
    Session s;
    ScriptUi ui;
    s.setUi(ui);
    s.currentFolder = f.path;
    // The page names below contain digits of this time, so the clock must stand still.
    s.setClock(std::make_shared<FixedClock>(Date::fromYmd(2026, 12, 16), Time(3693046)));
    std::ofstream(f.path / "CPCSRPTS.INI") << "[DISPLAY STRINGS 2.0]\nAskPrvwDialogText=Voir le rapport?\n";
    // Prints one detail band without asking for a preview and answers the name of the first page
    // file, without its folder.
    auto pageName = [&] {
        report::Report rep{report::Paper::letter(), report::Rect{500, 500, 7500, 10000}};
        auto& detail = rep.addBand("DETAIL", report::BandKind::Detail, 1000);
        report::ReportFrame frame(s, rep, {.askPreview = false, .preview = false});
        frame.print(detail);
        frame.run().finish();
        return fs::path(frame.run().pageFiles().at(0)).filename().string();
    };

    // Unloading first gives a known start, whatever ran before in this process. The platform's own
    // page name must differ from the library's.
    unloadLibrary();
    EXPECT_NE(pageName(), "30460001.wmf");
    loadLibrary({.currentFolder = f.path, .trace = [](const std::string&) {}});
    EXPECT_EQ(pageName(), "30460001.wmf");
    // The file sets only the question, so the caption stays "Preview". Answer 2 declines the
    // preview.
    ui.expectMessage("Preview", "Voir le rapport?", 2);
    {
        // Building the frame is enough to ask the question; nothing is printed here.
        report::Report rep{report::Paper::letter(), report::Rect{500, 500, 7500, 10000}};
        report::ReportFrame frame(s, rep, {});
        EXPECT_FALSE(frame.previewMode());
    }
    // The settings file is still there, but without the library the frame goes back to the English
    // question.
    unloadLibrary();
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
    {
        report::Report rep{report::Paper::letter(), report::Rect{500, 500, 7500, 10000}};
        report::ReportFrame frame(s, rep, {});
    }
    ui.done();
}

TEST(MakeTempMetafileName, KeepsThePatternButNeverSharesAFile)
{
    // The name takes the last four digits of the time value, 3046, and then the page padded to
    // four digits, 0012.
    FixedClock clock(Date::fromYmd(2026, 12, 16), Time(3693046)); // 10:15:30.45
    const std::string a = MakeTempMetafileName(clock, 12);
    // Same clock and page as before: the first name is already taken by a file, so this one gets
    // "-1".
    const std::string b = MakeTempMetafileName(clock, 12);
    EXPECT_EQ(fs::path(a).filename().string(), "30460012.wmf");
    EXPECT_EQ(fs::path(b).filename().string(), "30460012-1.wmf");
    EXPECT_EQ(fs::path(a).parent_path(), processTempFolder());
    struct stat st {};
    ASSERT_EQ(::stat(processTempFolder().c_str(), &st), 0);
    // Only the owner may enter or list the folder that holds the page files.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The file already exists and is empty: creating it along with the name is what keeps the name
    // from being given out twice.
    ASSERT_EQ(::stat(b.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    // Left in the process's shared folder, these files would change the names that later calls get
    // for the same time and page.
    fs::remove(a);
    fs::remove(b);
    // In a run's own folder, a page past 9999 in all its digits.
    const fs::path run = uniqueTempFolder("pages");
    // Padding is a minimum width, so 3046 is followed by all of 12345 and no digit is lost.
    const std::string c = MakeTempMetafileName(clock, 12345, run.string());
    EXPECT_EQ(fs::path(c), run / "304612345.wmf");
    EXPECT_EQ(fs::path(MakeTempMetafileName(clock, 7, run.string())).filename().string(), "30460007.wmf");
    fs::remove_all(run);
}

// Reports that set no font or colours of their own take the session user's report font from the user's row,
// the site's colours and its footer message; a report that keeps its design font, or a user without a row,
// changes nothing.
TEST(ReportServices, TheUsersReportFontAndTheSitesColours)
{
    // Installed here so that the test does not depend on whether an earlier one left the library
    // unloaded.
    installReportServices();
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    s.USERID = "JQ";
    // The user's row is found by its USERID, which must match the session's.
    c.add(USERFILE{.USERID = "JQ", .ReportFontName = "Courier New", .ReportFontSize = 10});

    std::string footer;
    // Each call builds a new report, so a font or colour set by one run cannot show up in the
    // next. The look is applied while the frame is built, so title and footer can be read without
    // printing. The font is returned by value because the report ends with the call.
    auto run = [&](report::FrameOptions options) {
        report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
        r.defaultFont = {.family = "Arial Narrow", .size = 8};
        auto& h = r.addBand("HEADER", report::BandKind::PageHeader, 400);
        auto& title = h.text("?REPORTTITLE", {0, 0, 3000, 250}, std::string("Title"));
        auto& message = r.addBand("FOOTER", report::BandKind::PageFooter, 200)
                            .text("?REPORTFOOTERMESSAGE", {0, 0, 3000, 167}, std::string());
        options.askPreview = false;
        report::ReportFrame f(s, r, std::move(options));
        footer = message.text;
        return title.font;
    };
    EXPECT_EQ(run({}).family, "Courier New");
    EXPECT_EQ(run({}).size, 10);
    // The design font wins over the user's row when the options ask for it.
    EXPECT_EQ(run({.keepDesignFont = true}).family, "Arial Narrow");
    // A font given in the options goes before the one in the user's row.
    EXPECT_EQ(run({.userFont = report::UserReportFont{"Times New Roman", 0}}).family, "Times New Roman");

    EXPECT_EQ(run({}).color, report::Color{}) << "no site colours set: the design colour stays";
    // Red is in the low byte of this value, so 0x0000FF becomes rgb(255, 0, 0).
    reportLook(s).colors = report::ReportColors{.title = 0x0000FF};
    EXPECT_EQ(run({}).color, report::Color::rgb(255, 0, 0));
    EXPECT_EQ(footer, "");
    reportLook(s).footerMessage = "Confidential - payroll";
    // The footer variable is only refreshed by a run, so a new one is needed after setting the
    // message.
    run({});
    EXPECT_EQ(footer, "Confidential - payroll");

    // This user has no row, so the title falls back to the report's own Arial Narrow.
    s.USERID = "ZZ";
    EXPECT_EQ(run({}).family, "Arial Narrow");
}
