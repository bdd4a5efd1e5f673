// Building page documents from page files.
#include <gtest/gtest.h>

#include "core/pdfreport/PdfReport.h"
#include "tests/core/pdfreport/PdfFixture.h"

namespace tespr::test {
namespace {

// Every test starts with a document already created, which is why a further CreateDocument is
// refused until Release.
struct Writer : PdfFixture, ::testing::Test {
    PdfPageWriter w;
    Writer()
    {
        w.currentFolder = folder;
        w.CreateDocument(true, {}, 0);
    }
};

TEST_F(Writer, PageSettingsAreCheckedAndLandscapeTurnsThePage)
{
    // An orientation other than 0 or 1, a zero width and a negative margin are each refused. A
    // refused setting leaves PAGEINIT false, and AddPage needs it.
    EXPECT_EQ(w.SetPage(2, UnitsPoints, 612, 792, 0, 0), -1);
    EXPECT_EQ(w.SetPage(0, UnitsPoints, 0, 792, 0, 0), -1);
    EXPECT_EQ(w.SetPage(0, UnitsPoints, 612, 792, -1, 0), -1);
    EXPECT_FALSE(w.PAGEINIT);
    EXPECT_EQ(w.AddPage(), -1);
    ASSERT_EQ(w.SetPage(0, UnitsThousandths, 8500, 11000, 500, 0), 0);
    // 8500 thousandths of an inch are 8.5 x 72 = 612 points, and the margin of 500 is 36.
    EXPECT_DOUBLE_EQ(w.PAGEWIDTH, 612);
    EXPECT_DOUBLE_EQ(w.PAGELRMARGIN, 36);

    auto pages = reportPages(1, "Landscape");
    ASSERT_EQ(w.AddImage(pages[0]), 0);
    EXPECT_EQ(w.GetImageCount(), 1);
    // Images are numbered from 1, so with one image loaded both 0 and 2 are out of range.
    EXPECT_EQ(w.GetImage(2), -1);
    // The size is given upright; orientation 1 swaps it, so pdfinfo reports 792 x 612.
    ASSERT_EQ(w.NewPage(1, UnitsPoints, 612, 792, 0, 0), 0);
    EXPECT_EQ(w.PlaceImage(0, 612, 792, 0, 0), -1);
    EXPECT_EQ(w.PlaceImage(2, 612, 792, 0, 0), -1);
    EXPECT_EQ(w.PlaceImage(1, 612, 792, -1, 0), -1);
    ASSERT_EQ(w.PlaceImage(1, 612, 792, 0, 0), 0);
    ASSERT_EQ(w.EndPage(), 0);
    ASSERT_EQ(w.Write(false, path("land.pdf"), 0), 0) << w.lastMessage();
    auto info = runTool({"pdfinfo", path("land.pdf")}).out;
    EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
    EXPECT_NE(pdfText(path("land.pdf")).find("Landscape"), std::string::npos);
}

TEST_F(Writer, RefusalsAndMissingDocument)
{
    EXPECT_EQ(w.SetFontEmbedding("Arial", 3), -1);
    EXPECT_EQ(w.SetFontEmbedding("  ", 1), -1);
    EXPECT_EQ(w.SetFontEmbedding("Arial", 2), 0);
    EXPECT_EQ(w.SetEmbeddingOptions(1, 2, 0), -1);
    EXPECT_EQ(w.CreateDocument(true, {}, 0), -1);
    EXPECT_EQ(w.AddImage(path("none.wmf")), -1);
    EXPECT_EQ(w.GetImageCount(), 0);
    EXPECT_EQ(w.Write(false, "  ", 0), -1);
    EXPECT_EQ(w.OpenInViewer(-1, false, true, {}, "x.pdf"), 0);
    w.Release();
    // -1 tells a released document from an empty one, which gave 0 above.
    EXPECT_EQ(w.GetImageCount(), -1);
    EXPECT_EQ(w.SetPage(0, UnitsPoints, 612, 792, 0, 0), -1);
    EXPECT_EQ(w.Write(false, path("x.pdf"), 0), -1);
    EXPECT_EQ(w.OpenInViewer(1, false, true, {}, "x.pdf"), -1);
}

} // namespace
} // namespace tespr::test
