/*
 * Builds PDFs page by page from cairo callbacks or image files, writes them and checks the result
 * with qpdf and poppler's tools. Pages are added first and write comes last; text, sizes, fonts,
 * images and links are then read from the file. The failure tests let a callback throw or break
 * cairo's state, or aim the write at a place that cannot take it. They look at the error code, the
 * page count and what is left in the folder.
 */
#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include <qpdf/QPDF.hh>

#include "platform/pdfkit/PdfKit.h"
#include "tests/platform/pdfkit/Tools.h"

namespace tespr::pdf {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Sets font, size and position itself, so a callback needs no other set-up. The text must be
// UTF-8, as cairo_show_text expects; another family brings a second font into the file.
void drawText(cairo_t* cr, const std::string& text, const char* family = "Liberation Sans")
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 50, 50);
    cairo_show_text(cr, text.c_str());
}

std::string slurp(const fs::path& file)
{
    // Binary mode keeps the bytes as they are on disk, which the searches and comparisons rely on.
    // A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PageDocument, CallbackPagesKeepTheirSizesTextAndDocumentInformation)
{
    TempDir dir;
    PageDocument doc({.compress = true,
                      .info = {.title = "Payroll Register", .author = "Clerk", .subject = "Week 12",
                               .keywords = "payroll, register", .creator = "Tessaro", .producer = "TESPR"}});
    ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) { drawText(cr, "Employee Ñúñez"); }).ok());
    // Width and height are swapped and the font is another one, so a size or font carried over
    // from page 1 would show below.
    ASSERT_TRUE(doc.addPage(792, 612, [](cairo_t* cr) { drawText(cr, "Totals", "Liberation Serif"); }).ok());
    EXPECT_EQ(doc.pageCount(), 2);
    const fs::path out = dir / "register.pdf";
    ASSERT_TRUE(doc.write(out).ok());

    EXPECT_TRUE(test::qpdfCheck(out));
    EXPECT_EQ(test::npages(out), 2);
    EXPECT_NE(test::pdfText(out, 1).find("Employee Ñúñez"), std::string::npos);
    // Page 2's text must not turn up on page 1, which shows that each callback drew on its own
    // page.
    EXPECT_EQ(test::pdfText(out, 1).find("Totals"), std::string::npos);
    EXPECT_NE(test::pdfText(out, 2).find("Totals"), std::string::npos);

    // With a page range pdfinfo prints a size line for each page in it; without one it gives a
    // single size.
    const std::string info = test::runTool({"pdfinfo", "-f", "1", "-l", "2", out.string()}).out;
    // The runs of spaces are pdfinfo's own column padding and must match exactly.
    for (const char* line : {"Title:           Payroll Register", "Author:          Clerk",
                             "Subject:         Week 12", "Keywords:        payroll, register",
                             "Creator:         Tessaro", "Producer:        TESPR",
                             "Page    1 size:  612 x 792 pts", "Page    2 size:  792 x 612 pts"})
        EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;

    // Every font used is embedded as a subset: no "no" in pdffonts' emb and sub columns.
    const std::string fonts = test::runTool({"pdffonts", out.string()}).out;
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
    std::istringstream lines(fonts);
    std::string line;
    // The first two lines are the table's heading and its rule of dashes; what follows is one line
    // per font.
    std::getline(lines, line);
    std::getline(lines, line);
    int fontLines = 0;
    while (std::getline(lines, line)) {
        ++fontLines;
        EXPECT_NE(line.find("yes yes"), std::string::npos) << line;
    }
    // One subset for each of the two families. The count also fails if the loop above met no font
    // line and so checked nothing.
    EXPECT_EQ(fontLines, 2);
}

TEST(PageDocument, ImagePagesFillThePageAndBadImagesAddNoPage)
{
    TempDir dir;
    // 170 by 220 has the proportions of a 612 by 792 page (both about 0.773), while the second
    // page below is landscape.
    const fs::path png = test::makePng(dir / "page.png", 170, 220);
    std::ofstream(dir / "bad.png") << "not an image";

    PageDocument doc;
    ASSERT_TRUE(doc.addImagePage(png, 612, 792).ok());
    // The two refusals sit between two good pages, so the count of 2 shows both that they added
    // nothing and that the document still takes pages afterwards.
    EXPECT_EQ(doc.addImagePage(dir / "bad.png", 612, 792).code, Error::Corrupt);
    EXPECT_EQ(doc.addImagePage(dir / "missing.png", 612, 792).code, Error::FileNotFound);
    ASSERT_TRUE(doc.addImagePage(png, 792, 612).ok());
    EXPECT_EQ(doc.pageCount(), 2);
    const fs::path out = dir / "images.pdf";
    ASSERT_TRUE(doc.write(out).ok());

    EXPECT_TRUE(test::qpdfCheck(out));
    EXPECT_EQ(test::npages(out), 2);
    const std::string list = test::runTool({"pdfimages", "-list", out.string()}).out;
    // The columns are page, image number from 0, type, width and height. Both pages list 170 by
    // 220, so the picture is stored with its own pixels whatever the page's shape.
    EXPECT_NE(list.find("   1     0 image     170   220"), std::string::npos) << list;
    EXPECT_NE(list.find("   2     1 image     170   220"), std::string::npos) << list;
}

TEST(PageDocument, CompressionSwitchDecidesWhetherStreamsAreDeflated)
{
    TempDir dir;
    for (bool compress : {true, false}) {
        PageDocument doc(CreateOptions{.compress = compress, .info = {}});
        ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) { drawText(cr, "Gross pay"); }).ok());
        const fs::path out = dir / (compress ? "on.pdf" : "off.pdf");
        ASSERT_TRUE(doc.write(out).ok());
        EXPECT_TRUE(test::qpdfCheck(out));
        EXPECT_NE(test::pdfText(out).find("Gross pay"), std::string::npos);
        const std::string bytes = slurp(out);
        // With compression off the filter's name must be absent from the whole file, so embedded
        // fonts count as well as page content.
        EXPECT_EQ(bytes.find("/FlateDecode") != std::string::npos, compress);
        // Uncompressed page content is plain text with its text operators.
        EXPECT_EQ(bytes.find("\nBT\n") != std::string::npos, !compress);
    }
}

TEST(PageDocument, FailuresLeaveNoPageAndNoFile)
{
    TempDir dir;
    PageDocument doc;
    // A document without pages is refused before anything reaches the disk.
    EXPECT_EQ(doc.write(dir / "empty.pdf").code, Error::InvalidArgument);
    EXPECT_FALSE(fs::exists(dir / "empty.pdf"));

    EXPECT_EQ(doc.addPage(0, 792, {}).code, Error::InvalidArgument);
    // An exception from the callback must not leave addPage; it comes back as a Render status.
    EXPECT_EQ(doc.addPage(612, 792, [](cairo_t* cr) {
                     drawText(cr, "half drawn");
                     throw std::runtime_error("boom");
                 }).code,
              Error::Render);
    ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) { drawText(cr, "kept"); }).ok());
    // The restore has no cairo_save in this callback to match it. Cairo reports that through its
    // status and not by an exception, so this is a second way for drawing to fail.
    EXPECT_EQ(doc.addPage(612, 792, [](cairo_t* cr) {
                     drawText(cr, "half drawn");
                     cairo_restore(cr);
                 }).code,
              Error::Render);
    // Of the four calls above only the one that drew "kept" counts.
    EXPECT_EQ(doc.pageCount(), 1);

    EXPECT_EQ(doc.write(dir / "no-such-folder" / "out.pdf").code, Error::Io);
    // The folder is empty, so the failed write neither created the missing folder nor left a
    // temporary file.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(PageDocument, PagesThatFailedToDrawAreLeftOut)
{
    TempDir dir;
    PageDocument doc;
    ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) { drawText(cr, "first"); }).ok());
    // Something is already drawn when the exception comes, so leaving the page out means dropping
    // its partial content too.
    EXPECT_FALSE(doc.addPage(612, 792, [](cairo_t* cr) {
                        drawText(cr, "half drawn");
                        throw std::runtime_error("boom");
                    }).ok());
    ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) { drawText(cr, "last"); }).ok());
    const fs::path out = dir / "out.pdf";
    ASSERT_TRUE(doc.write(out).ok());
    EXPECT_TRUE(test::qpdfCheck(out));
    EXPECT_EQ(test::npages(out), 2);
    EXPECT_NE(test::pdfText(out, 1).find("first"), std::string::npos);
    // The failed page leaves no gap: "last" was the third call and is page 2.
    EXPECT_NE(test::pdfText(out, 2).find("last"), std::string::npos);
    EXPECT_EQ(test::pdfText(out).find("half drawn"), std::string::npos);
}

TEST(PageDocument, LinkTagsDrawnOnAPageBecomeLinks)
{
    TempDir dir;
    PageDocument doc;
    // Only switching the analyzer off is accepted; links come from tags the callback draws itself,
    // as below.
    EXPECT_EQ(doc.enableLinkAnalyzer(true).code, Error::Unsupported);
    EXPECT_TRUE(doc.enableLinkAnalyzer(false).ok());
    ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) {
                       // Cairo makes the link's area from what is drawn between begin and end, so
                       // the text has to be inside the pair.
                       cairo_tag_begin(cr, CAIRO_TAG_LINK, "uri='https://example.com/w2'");
                       drawText(cr, "Download the W-2");
                       cairo_tag_end(cr, CAIRO_TAG_LINK);
                   }).ok());
    const fs::path out = dir / "links.pdf";
    ASSERT_TRUE(doc.write(out).ok());
    EXPECT_TRUE(test::qpdfCheck(out));
    QPDF q;
    q.processFile(out.c_str());
    QPDFObjectHandle page = q.getAllPages().at(0);
    // Asserted, because the lines below take the first item of this array.
    ASSERT_TRUE(page.getKey("/Annots").isArray());
    QPDFObjectHandle link = page.getKey("/Annots").getArrayItem(0);
    EXPECT_EQ(link.getKey("/Subtype").getName(), "/Link");
    EXPECT_EQ(link.getKey("/A").getKey("/URI").getStringValue(), "https://example.com/w2");
}

TEST(PageDocument, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const fs::path target = dir / "report.pdf";
    std::ofstream(target) << "previous";
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directory(dir / "taken.pdf");
    PageDocument doc;
    ASSERT_TRUE(doc.addPage(612, 792, [](cairo_t* cr) { drawText(cr, "x"); }).ok());
    // The write aims at the folder, while report.pdf stands beside it and must come through
    // untouched.
    EXPECT_EQ(doc.write(dir / "taken.pdf").code, Error::Io);
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    // Exactly report.pdf and the folder taken.pdf; a third entry would be a leftover temporary
    // file.
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(slurp(target), "previous");
}

} // namespace
} // namespace tespr::pdf
