/*
 * Adds annotations through PdfDocument, saves the file and opens it again with QPDF, so the
 * expectations are about the PDF objects written and not the kit's own view of them. One test
 * follows accepted annotations into the file; the other checks the error codes of refused ones and
 * that they leave no trace. Page numbers given to PdfDocument start at 1, while the page list from
 * QPDF starts at 0.
 */
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include "platform/pdfkit/PdfKit.h"
#include "tests/platform/pdfkit/Tools.h"

namespace tespr::pdf {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The order of the members matters: dir is built first because the other two paths lie inside it,
// and two is written to disk as the fixture is constructed.
class AnnotationsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path two = test::makeTextPdf(dir / "two.pdf", {"First", "Second"});
    fs::path out = dir / "out.pdf";
};

TEST_F(AnnotationsTest, NotesAndLinksAreWrittenWithTheStyleSetBeforeThem)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(two).ok());
    // Set before any annotation is added, as the style applies to those that follow. The note's
    // /CA, /C, /F and /BS entries are checked against these values below.
    ASSERT_TRUE(doc.setAnnotationStyle({.opacity = 0.5, .color = 0x00FF00, .flags = 4, .borderWidth = 2,
                                        .border = BorderStyle::Dashed, .dashes = {3, 2}})
                    .ok());
    ASSERT_TRUE(doc.addTextAnnotation(2, {100, 700, 120, 680}, "Payroll clerk", "Rate checked – ok",
                                      TextIcon::Comment)
                    .ok());
    ASSERT_TRUE(doc.addLink(2, {72, 80, 200, 60}, "https://example.com/pay?id=7").ok());
    ASSERT_TRUE(doc.addGotoLink(1, {72, 700, 200, 680}, {.page = 2}).ok());
    ASSERT_TRUE(doc.addLineAnnotation(1, {0, 10, 100, 0}, "Line", "under", 0, 5, 100, 5).ok());
    ASSERT_TRUE(doc.save(out).ok());
    EXPECT_TRUE(test::qpdfCheck(out));

    QPDF q;
    q.processFile(out.c_str());
    auto pages = q.getAllPages();
    QPDFObjectHandle second = pages.at(1);
    auto annots = second.getKey("/Annots").getArrayAsVector();
    ASSERT_EQ(annots.size(), 2u);
    QPDFObjectHandle note = annots[0], link = annots[1];
    EXPECT_EQ(note.getKey("/Subtype").getName(), "/Text");
    EXPECT_EQ(note.getKey("/T").getUTF8Value(), "Payroll clerk");
    EXPECT_EQ(note.getKey("/Contents").getUTF8Value(), "Rate checked – ok");
    EXPECT_EQ(note.getKey("/Name").getName(), "/Comment");
    // The rectangle was given as left, top, right, bottom (100, 700, 120, 680) and is written with
    // its lower left corner first.
    EXPECT_EQ(note.getKey("/Rect").unparse(), "[ 100 680 120 700 ]");
    EXPECT_DOUBLE_EQ(note.getKey("/CA").getNumericValue(), 0.5);
    // 0x00FF00 splits into red 00, green FF and blue 00, each divided by 255.
    EXPECT_EQ(note.getKey("/C").unparse(), "[ 0 1 0 ]");
    EXPECT_EQ(note.getKey("/F").getIntValue(), 4);
    EXPECT_EQ(note.getKey("/BS").getKey("/S").getName(), "/D");
    // /D is the dash array here, while the /D just above is the style name for a dashed border.
    EXPECT_EQ(note.getKey("/BS").getKey("/D").unparse(), "[ 3 2 ]");
    EXPECT_EQ(link.getKey("/Subtype").getName(), "/Link");
    EXPECT_EQ(link.getKey("/A").getKey("/URI").getStringValue(), "https://example.com/pay?id=7");

    QPDFObjectHandle first = pages.at(0);
    auto firstAnnots = first.getKey("/Annots").getArrayAsVector();
    ASSERT_EQ(firstAnnots.size(), 2u);
    // The destination must refer to the page object itself, so object numbers are compared rather
    // than a page index.
    EXPECT_EQ(firstAnnots[0].getKey("/Dest").getArrayItem(0).getObjGen(), second.getObjGen());
    EXPECT_EQ(firstAnnots[1].getKey("/Subtype").getName(), "/Line");
    EXPECT_EQ(firstAnnots[1].getKey("/L").unparse(), "[ 0 5 100 5 ]");
}

TEST_F(AnnotationsTest, RefusedAnnotationsSayWhy)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(two).ok());
    // A valid rectangle, so each refusal below comes from another argument or from the call
    // itself.
    const Rect r{10, 20, 30, 0};
    EXPECT_EQ(doc.addLink(1, r, "javascript:alert(1)").code, Error::InvalidArgument);
    EXPECT_EQ(doc.addLink(1, r, "file:///etc/passwd").code, Error::InvalidArgument);
    EXPECT_EQ(doc.addLink(1, r, "https://a.example/\nb").code, Error::InvalidArgument);
    EXPECT_EQ(doc.addTextAnnotation(3, r, "t", "c").code, Error::PageRange);
    EXPECT_EQ(doc.addTextAnnotation(0, r, "t", "c").code, Error::PageRange);
    // The link's own page exists; it is the target, page 3 of 2, that is out of range.
    EXPECT_EQ(doc.addGotoLink(1, r, {.page = 3}).code, Error::PageRange);
    EXPECT_EQ(doc.setAnnotationStyle({.opacity = 1.5}).code, Error::InvalidArgument);
    EXPECT_EQ(doc.addLaunchAction(1, r, "calc.exe", "").code, Error::Unsupported);
    // The model file was never created, nor the certificate below, so Unsupported has to be
    // returned without first failing on a missing file.
    EXPECT_EQ(doc.add3DAnnotation(1, r, dir / "model.u3d").code, Error::Unsupported);
    EXPECT_EQ(doc.sign(dir / "cert.pfx", "pw").code, Error::Unsupported);
    ASSERT_TRUE(doc.save(out).ok());

    QPDF q;
    q.processFile(out.c_str());
    // The key itself must be absent: a refused call may not leave even an empty annotation array
    // on a page.
    for (QPDFObjectHandle page : q.getAllPages())
        EXPECT_FALSE(page.hasKey("/Annots"));
}

} // namespace
} // namespace tespr::pdf
