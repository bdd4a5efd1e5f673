/*
 * Puts text watermarks, image watermarks and overlay pages on a three-page PDF, saves it and reads
 * the file back. The checks see only what was saved, so every mark has to be applied before the
 * save. Extracted text or pdfimages' list shows whether a mark is there, and the decoded content
 * streams show what is drawn first. Refused calls are judged by their error code and by a saved
 * page free of marks.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "platform/pdfkit/PdfKit.h"
#include "tests/platform/pdfkit/Tools.h"

namespace tespr::pdf {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Page text without white space: turned or overlapping text comes out of pdftotext broken into lines.
std::string squeezedText(const fs::path& file, int page)
{
    // Spaces go from the page's own words too, so expected strings are written without them:
    // "Second Sheet" is sought as "SecondSheet".
    std::string t = test::pdfText(file, page);
    // The parameter is unsigned char because isspace is undefined for negative values, which UTF-8
    // bytes give where char is signed.
    t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());
    return t;
}

// The content streams of a page as one text, in drawing order.
std::string pageContent(const fs::path& file, int page)
{
    QPDF q;
    q.processFile(file.c_str());
    // Pages count from 1 here and from 0 in qpdf's vector; at() throws for a page that is not
    // there instead of reading past the end.
    QPDFPageObjectHelper p(q.getAllPages().at(page - 1));
    std::string all;
    for (auto& stream : p.getPageContents()) {
        // Decoding undoes filters such as Flate, so operators and names can be searched as plain
        // text.
        auto data = stream.getStreamData(qpdf_dl_generalized);
        all.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return all;
}

class MarksTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in order, and both paths below are built
    // from it.
    TempDir dir;
    fs::path three = test::makeTextPdf(dir / "three.pdf", {"Check one", "Check two", "Check three"});
    fs::path out = dir / "out.pdf";
};

TEST_F(MarksTest, TextWatermarkLandsOnEveryPageOrOnlyTheChosenOnes)
{
    struct Case {
        // No ranges means the whole document, as the first two cases expect; otherwise both ends
        // count, so {2, 2} is page 2 alone.
        std::vector<PageRange> pages;
        Layer layer;
        double angle;
        int opacity;
        // One entry for each of the three pages, page p at index p - 1.
        std::vector<bool> marked;
    };
    const Case cases[] = {
        {{}, Layer::Over, 0, 100, {true, true, true}},
        {{}, Layer::Under, 45, 30, {true, true, true}},
        {{{2, 2}}, Layer::Over, 90, 50, {false, true, false}},
        {{{1, 1}, {3, 3}}, Layer::Under, 0, 100, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " pages " << c.pages.size());
        PdfDocument doc;
        ASSERT_TRUE(doc.open(three).ok());
        TextWatermark mark{.text = "VOID", .fontName = "Helvetica Bold", .fontSize = 60, .fillColor = 0x0000FF,
                           .place = {.pages = c.pages, .layer = c.layer, .angle = c.angle, .opacity = c.opacity}};
        ASSERT_TRUE(doc.addTextWatermark(mark).ok());
        ASSERT_TRUE(doc.save(out).ok());
        EXPECT_TRUE(test::qpdfCheck(out));
        for (int p = 1; p <= 3; ++p) {
            const std::string text = squeezedText(out, p);
            // Comparing with the flag checks both ways: for {2, 2} the mark must be on page 2 and
            // must be missing from pages 1 and 3.
            EXPECT_EQ(has(text, "VOID"), c.marked[p - 1]) << "page " << p << ": " << text;
            EXPECT_TRUE(has(text, "Check")) << "page " << p;
        }
    }
}

TEST_F(MarksTest, UnderAndOverDecideTheDrawingOrder)
{
    for (Layer layer : {Layer::Under, Layer::Over}) {
        // A new document for each layer keeps the first mark out of the second file.
        PdfDocument doc;
        ASSERT_TRUE(doc.open(three).ok());
        ASSERT_TRUE(doc.addTextWatermark({.text = "COPY", .place = {.pages = {{1, 1}}, .layer = layer}}).ok());
        ASSERT_TRUE(doc.save(out).ok());
        const std::string content = pageContent(out, 1);
        // The watermark is the form named /Mk...; the page's own drawing is its text object.
        const auto mark = content.find("/Mk"), own = content.find("BT");
        // Both must be found before they are compared. A missing mark would be npos, the largest
        // value, so mark < own would be false and the Over case would pass with no watermark at
        // all.
        ASSERT_NE(mark, std::string::npos) << content;
        ASSERT_NE(own, std::string::npos) << content;
        EXPECT_EQ(mark < own, layer == Layer::Under) << content;
    }
}

TEST_F(MarksTest, ImageWatermarkAddsTheImageToTheChosenPages)
{
    const fs::path png = test::makePng(dir / "logo.png", 40, 30);
    PdfDocument doc;
    ASSERT_TRUE(doc.open(three).ok());
    ASSERT_TRUE(doc.addImageWatermark({.image = png, .width = 200, .height = 0,
                                       .place = {.pages = {{2, 3}}, .align = Align::BottomRight, .angle = 30,
                                                 .opacity = 40}})
                    .ok());
    ASSERT_TRUE(doc.save(out).ok());
    EXPECT_TRUE(test::qpdfCheck(out));
    const std::string list = test::runTool({"pdfimages", "-list", out.string()}).out;
    // pdfimages starts a row with the page number set right in four columns; the newline ties the
    // match to that column, so other numbers in the table do not count.
    EXPECT_FALSE(has(list, "\n   1 ")) << list;
    EXPECT_TRUE(has(list, "\n   2 ")) << list;
    EXPECT_TRUE(has(list, "\n   3 ")) << list;
    // These are the stored pixels, 40 by 30, and not the width of 200 asked for on the page.
    EXPECT_TRUE(has(list, "     40    30")) << list;
}

TEST_F(MarksTest, BadWatermarksChangeNothing)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(three).ok());
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the kit opens the file.
    std::ofstream(dir / "bad.png") << "no image";
    // Page 3 exists but page 4 does not, and the range is refused as a whole, not cut to fit.
    EXPECT_EQ(doc.addTextWatermark({.text = "X", .place = {.pages = {{3, 4}}}}).code, Error::PageRange);
    EXPECT_EQ(doc.addTextWatermark({.text = "X", .place = {.pages = {{0, 1}}}}).code, Error::PageRange);
    EXPECT_EQ(doc.addTextWatermark({.text = "", .place = {}}).code, Error::InvalidArgument);
    EXPECT_EQ(doc.addTextWatermark({.text = "X", .place = {.opacity = 101}}).code, Error::InvalidArgument);
    EXPECT_EQ(doc.addImageWatermark({.image = dir / "bad.png", .place = {}}).code, Error::Corrupt);
    EXPECT_EQ(doc.addImageWatermark({.image = dir / "none.png", .place = {}}).code, Error::FileNotFound);
    ASSERT_TRUE(doc.save(out).ok());
    // Page 1 is the telling one: the refused calls without ranges would have marked it.
    EXPECT_FALSE(has(pageContent(out, 1), "/Mk"));
}

TEST_F(MarksTest, OverlayLaysSourcePagesOnTheChosenPages)
{
    const fs::path letterhead = test::makeTextPdf(dir / "letterhead.pdf", {"Norvane Letterhead", "Second Sheet"});
    PdfDocument doc, overlay;
    ASSERT_TRUE(doc.open(three).ok());
    ASSERT_TRUE(overlay.open(letterhead).ok());
    // Each entry names the target page, then the source page; source page 1 is used twice, on
    // pages 1 and 3.
    ASSERT_TRUE(doc.placeContents(overlay, {{1, 1}, {2, 2}, {3, 1, Align::TopLeft}}).ok());
    // The overlay has two pages and the target three, so source page 3 and target page 4 are each
    // one too far. Both refusals come before the save, so the file also shows that they did no
    // harm.
    EXPECT_EQ(doc.placeContents(overlay, {{1, 3}}).code, Error::PageRange);
    EXPECT_EQ(doc.placeContents(overlay, {{4, 1}}).code, Error::PageRange);
    ASSERT_TRUE(doc.save(out).ok());
    EXPECT_TRUE(test::qpdfCheck(out));
    EXPECT_EQ(test::npages(out), 3);
    const char* expected[] = {"NorvaneLetterhead", "SecondSheet", "NorvaneLetterhead"};
    for (int p = 1; p <= 3; ++p) {
        const std::string text = squeezedText(out, p);
        EXPECT_TRUE(has(text, expected[p - 1])) << text;
        EXPECT_TRUE(has(text, "Check")) << text;
    }
}

} // namespace
} // namespace tespr::pdf
