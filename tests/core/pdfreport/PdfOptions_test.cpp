// Bookmarks, watermarks, annotations, overlay and the refused options.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/pdfreport/PdfReport.h"
#include "tests/core/pdfreport/PdfFixture.h"

namespace tespr::test {
namespace {

// Numbers 1 to 13 choose a face; 0, 14 and an empty text fall back to Arial. Anything that is not
// wholly a number, such as 4x, is taken as a font name with the blanks around it trimmed.
TEST(PdfOptions, WatermarkFontNumbersNameFaces)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1", "Courier New Bold"}, {"4", "Helvetica"}, {"11", "Times New Roman Bold Italic"},
        {"13", "Zapf Dingbats"}, {"0", "Arial"}, {"14", "Arial"}, {" Liberation Serif ", "Liberation Serif"},
        {"", "Arial"}, {"4x", "4x"},
    };
    for (auto& [in, out] : cases)
        EXPECT_EQ(watermarkFontName(in), out) << in;
}

TEST(PdfOptions, BookmarkPlacementFillsOnceThenAddsAndLevelsNest)
{
    PdfBookmarkList b;
    b.Reset(2, 0, 0, 0, 0, 0);
    b.Add(" Totals ", 1, 0);
    b.Add("Detail", 2, 0);
    // The first hit of entry 1 fills it with page 3 and the new title. The second hit finds it
    // filled and appends a third entry, which takes over the title State totals because the flag
    // is true. Entry 2 gets page 4 and keeps Detail, and 9 matches no entry, so the count is 3.
    b.Place(1, 3, false, "State totals");
    b.Place(1, 5, true, "ignored");
    b.Place(2, 4, true, "ignored");
    b.Place(9, 1, false, "none");
    ASSERT_EQ(b.Count(), 3);
    EXPECT_EQ(b.BOOKMARKSQ[0].TITLE, "State totals");
    EXPECT_EQ(b.BOOKMARKSQ[0].PAGENUMBER, 3);
    EXPECT_EQ(b.BOOKMARKSQ[2].TITLE, "State totals");
    EXPECT_EQ(b.BOOKMARKSQ[2].PAGENUMBER, 5);
    EXPECT_EQ(b.BOOKMARKSQ[1].TITLE, "Detail");

    // The levels now run 1, 2, 1: Detail on page 4 hangs under the first entry, and the appended
    // one on page 5 starts a new top bookmark.
    auto tree = b.tree();
    ASSERT_EQ(tree.size(), 2u);
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].dest.page, 4);
    EXPECT_EQ(tree[1].dest.page, 5);

    auto shape = [](std::vector<int> levels) {
        PdfBookmarkList l;
        for (int lv : levels)
            l.Add("x", lv, 1);
        std::vector<std::size_t> out;   // children of each top bookmark
        for (auto& top : l.tree())
            out.push_back(top.children.size());
        return out;
    };
    // Only direct children are counted. In 1, 2, 3, 1 the level 3 entry goes under the level 2
    // one, so the first top bookmark has one child and not two. A level of -2 nests as 2 does.
    EXPECT_EQ(shape({1, 2, 2, 1}), (std::vector<std::size_t>{2, 0}));
    EXPECT_EQ(shape({1, 2, 3, 1}), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(shape({1, -2, 1}), (std::vector<std::size_t>{1, 0}));

    PdfDocumentEditor e;
    b.Clear();
    EXPECT_EQ(b.Apply(e), -1);
}

TEST(PdfOptions, OnlyMarkerWatermarksAndKnownAnnotationsArePlaced)
{
    PdfWatermarkList w;
    PdfWatermark fixed, marked;
    marked.PLACETYPE = 5;
    w.Add(fixed);
    w.Add(marked);
    // Entry 1 has the default place type and is passed over even when its number is hit. Entry 2
    // has place type 5 and is queued for page 3. There is no entry 3.
    w.Place(1, 2);
    w.Place(2, 3);
    w.Place(3, 3);
    ASSERT_EQ(w.OUTPUTQ.size(), 1u);
    EXPECT_EQ(w.OUTPUTQ[0].PAGENO, 3);

    PdfAnnotationList a;
    a.SetStyle(51, 0xFF, 4, 1, 0, 0, 0);
    // 51 of 255 is 0.2.
    EXPECT_DOUBLE_EQ(a.M_OPACITY, 0.2);
    a.AddLink(1, {10, 30, 100, 10}, {}, "https://example.com");
    // Only the first call is queued: page 0 is refused in the second, and the third names an
    // annotation that was not added. A position of 0 is valid, and the queued item takes the given
    // 50 and 0 rather than the 10 and 30 of its own rectangle.
    a.Place(1, 2, 50, 0);
    a.Place(1, 0, 50, 50);
    a.Place(2, 1, 50, 50);
    ASSERT_EQ(a.OUTPUTQ.size(), 1u);
    EXPECT_EQ(a.OUTPUTQ[0].PLEFT, 50);
    EXPECT_EQ(a.OUTPUTQ[0].PTOP, 0);
}

// PdfFixture is the first base, so the folder exists by the time the generator's Init uses it.
// Tests that do not call Init again write to Out.pdf there.
struct Finishing : PdfFixture, ::testing::Test {
    PdfReportGenerator g;
    Finishing()
    {
        g.Construct();
        g.currentFolder = folder;
        g.Init(nullptr, folder.string(), "Out");
    }
};

TEST_F(Finishing, MarkersAndListsEndUpInTheFile)
{
    // Each page carries one marker, so what lands on page 1, 2 or 3 shows which marker caused it.
    auto pages = reportPages({"@@BM Summary", "@@WM DRAFT", "@@AN note here"});
    g.WPAR->AddMarker(PageMetafileReader::Bookmark, 1, "@@BM");
    g.WPAR->AddMarker(PageMetafileReader::Watermark, 1, "@@WM");
    g.WPAR->AddMarker(PageMetafileReader::Annotation, 1, "@@AN");
    g.BOOKMARKS->Reset(1, 0, 0, 0, 0, 0);
    g.BOOKMARKS->Add("placeholder", 1, 0);
    PdfWatermark wm;
    wm.PLACETYPE = 5;
    wm.FONTNAME = "4";
    wm.NAMETEXT = "CONFIDENTIAL";
    g.WATERMARKS->Add(wm);
    // This second watermark has no marker of its own: page number -1 puts it on the last page,
    // here page 3.
    PdfWatermark last;
    last.PLACETYPE = 5;
    last.PAGENO = -1;
    last.NAMETEXT = "FINAL";
    g.WATERMARKS->Add(last);
    g.ANNOTATIONS->AddTextAnnotation(0, {0, 100, 20, 80}, {}, "Payroll", "Checked", 2);
    // Three pages take a tick each, and the fourth tick finishes the file.
    ticks(ui.on("GeneratePDF"), 4);
    ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
    ui.done();

    auto text = [&](int page) {
        return runTool({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), path("Out.pdf"), "-"}).out;
    };
    EXPECT_EQ(text(1).find("@@BM"), std::string::npos);
    EXPECT_NE(text(2).find("CONFIDENTIAL"), std::string::npos);
    EXPECT_EQ(text(1).find("CONFIDENTIAL"), std::string::npos);
    EXPECT_NE(text(3).find("FINAL"), std::string::npos);
    EXPECT_EQ(text(2).find("FINAL"), std::string::npos);
    PdfDocumentEditor e;
    e.Init(true, false);
    ASSERT_EQ(e.Open(false, true, {}, path("Out.pdf")), 0);
    auto marks = e.document()->bookmarks();
    // The text after the marker replaced the placeholder title, and the entry was filled rather
    // than a second one added.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].title, "Summary");
    // The qdf form is uncompressed and has no object streams, so the annotation can be found by a
    // plain text search.
    ASSERT_EQ(runTool({"qpdf", "--qdf", "--object-streams=disable", path("Out.pdf"), path("plain.pdf")}).exitCode, 0);
    std::ifstream in(path("plain.pdf"), std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(raw.find("/Contents (Checked)"), std::string::npos);
    // At the marker (half an inch in, half an inch down), 20 wide and 80 high.
    auto rect = raw.substr(raw.find("/Rect ["), 60);
    std::erase_if(rect, [](char c) { return c == '\n' || c == ' '; });
    // The page is 792 points high and the marker sits 36 points from the left and the top. That
    // gives left 36, right 36 + 20 = 56, top 792 - 36 = 756 and bottom 756 - 80 = 676. PDF counts
    // upwards from the bottom, and with the blanks removed 36 676 56 756 runs together.
    EXPECT_EQ(rect.rfind("/Rect[3667656756]", 0), 0u) << rect;
}

TEST_F(Finishing, RefusedOptionsFailTheFileRatherThanDropSilently)
{
    auto pages = reportPages(1);
    g.DSG.SOURCE = 2;
    ticks(ui.on("GeneratePDF"), 2);
    EXPECT_EQ(g.Generate(s, pages, true, 0, 0), 0);
    ui.done();
    EXPECT_FALSE(std::filesystem::exists(path("Out.pdf")));

    PdfDocumentEditor e;
    e.Init(true, false);
    // The editor's refused calls answer -1 and leave a message to show.
    EXPECT_EQ(e.AddLaunchAction(1, {}, "/bin/sh", "-c"), -1);
    EXPECT_EQ(e.Add3DAnnotation(1, {}, "model.u3d"), -1);
    EXPECT_EQ(e.SignWithCertificate(), -1);
    EXPECT_FALSE(e.lastMessage().empty());
}

TEST_F(Finishing, OverlayPatternsChooseTheSourcePage)
{
    // Three pages laid over by a two-page form: repeated last page, then cycled.
    auto formPages = reportPages({"FORM A", "FORM B"});
    // The fixture has already called Init, and a second Init changes nothing until SetDefaults, so
    // the new file name would be ignored without this call.
    g.SetDefaults();
    g.Init(nullptr, folder.string(), "Form");
    ticks(ui.on("GeneratePDF"), 3);
    ASSERT_EQ(g.Generate(s, formPages, true, 0, 0), 1);
    // 1 repeats the last overlay page, 2 cycles; 0 goes page by page and an unknown pattern lays nothing.
    const std::map<int, std::string> expected = {{1, "FORM B"}, {2, "FORM A"}, {0, ""}, {7, ""}};
    for (auto& [pattern, form] : expected) {
        auto pages = reportPages({"one", "two", "three"});
        g.SetDefaults();
        g.Init(nullptr, folder.string(), "Over" + std::to_string(pattern));
        g.DOOVERLAY = true;
        g.PDFOLVERLAYFILE = path("Form.pdf");
        g.OVLPATTERN = pattern;
        ticks(ui.on("GeneratePDF"), 4);
        ASSERT_EQ(g.Generate(s, pages, true, 0, 0), 1);
        // Page 3 is the first one beyond the two-page form, so it is where the patterns differ.
        // Pattern 1 stays on form page 2, pattern 2 wraps round to form page 1, and pattern 0 has
        // no form page left.
        auto third = runTool({"pdftotext", "-f", "3", "-l", "3", path("Over" + std::to_string(pattern) + ".pdf"), "-"}).out;
        if (form.empty())
            EXPECT_EQ(third.find("FORM"), std::string::npos) << pattern << third;
        else
            EXPECT_NE(third.find(form), std::string::npos) << pattern << third;
    }
    ui.done();
}

} // namespace
} // namespace tespr::test
