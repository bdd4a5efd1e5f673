// Reading page sizes and marker texts out of page files.
#include <gtest/gtest.h>

#include <fstream>

#include "core/pdfreport/PdfReport.h"
#include "platform/report/Report.h"
#include "tests/core/pdfreport/PdfFixture.h"

namespace tespr::test {
namespace {

struct Reader : PdfFixture, ::testing::Test {
    // A width or height of 0 asks ReadPage to fill it in from the page. The -1 in side and top
    // lets a test see that they were really set to 0.
    PageMetafileReader r;
    double w = 0, h = 0, side = -1, top = -1;
};

// A placeable header for a Letter page at 1440 units per inch, a metafile header, then the records.
std::vector<std::uint8_t> handMade(const std::vector<std::uint16_t>& recordWords)
{
    std::vector<std::uint8_t> d;
    auto put16 = [&](std::uint16_t v) { d.push_back(std::uint8_t(v)); d.push_back(std::uint8_t(v >> 8)); };
    // The page extent is 12240 by 15840 units; at 1440 to the inch that is 8.5 by 11 inches, or
    // 612 by 792 points.
    put16(0xCDD7), put16(0x9AC6), put16(0), put16(0), put16(0), put16(12240), put16(15840), put16(1440);
    put16(0), put16(0), put16(0);
    // The metafile header is nine words long, and its second word states that length.
    for (int i = 0; i < 9; ++i)
        put16(i == 1 ? 9 : 0);
    for (auto v : recordWords)
        put16(v);
    return d;
}

TEST_F(Reader, LetterPageReadsAsPointsAndGivenSizesStay)
{
    auto pages = reportPages(1);
    ASSERT_EQ(r.ReadPage(pages[0], 1, w, h, side, top), 0);
    EXPECT_DOUBLE_EQ(w, 612);
    EXPECT_DOUBLE_EQ(h, 792);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(top, 0);
    // One size is given and one is left at 0, so just the height may be taken from the page.
    double w2 = 100, h2 = 0;
    ASSERT_EQ(r.ReadPage(pages[0], 1, w2, h2, side, top), 0);
    EXPECT_EQ(w2, 100);
    EXPECT_DOUBLE_EQ(h2, 792);
    EXPECT_EQ(r.ObjectCount(), 0);

    std::ofstream(path("plain.wmf")) << "no placeable header here";
    EXPECT_EQ(r.ReadPage(path("plain.wmf"), 1, w, h, side, top), -1);
    EXPECT_EQ(r.ReadPage(path("missing.wmf"), 1, w, h, side, top), -1);
}

TEST_F(Reader, MarkersBecomeObjectsAndNoLongerPrint)
{
    auto pages = reportPages({"@@BM Totals by state", "@@WM DRAFT copy", "@@FN Fchecks.pdf", "no marker"});
    r.AddMarker(PageMetafileReader::Bookmark, 4, "@@BM");
    r.AddMarker(PageMetafileReader::Watermark, 2, "@@WM");
    r.AddMarker(PageMetafileReader::OutputName, 0, "@@FN");
    for (int p = 0; p < 4; ++p) {
        // Without the reset, the sizes of the page before would count as given ones.
        w = h = 0;
        ASSERT_EQ(r.ReadPage(pages[std::size_t(p)], p + 1, w, h, side, top), 0);
    }
    // Three markers were found but two objects are stored: the output name is kept apart and read
    // through LastFileName.
    ASSERT_EQ(r.ObjectCount(), 2);
    WmfObject o;
    ASSERT_EQ(r.GetObject(1, o), 0);
    EXPECT_EQ(o.OBJTYPE, PageMetafileReader::Bookmark);
    EXPECT_EQ(o.USER, 4);
    EXPECT_EQ(o.PAGENO, 1);
    EXPECT_EQ(o.TEXTFIELD, "Totals by state");
    EXPECT_NEAR(o.XPOS, 36, 1);     // the page area starts half an inch in
    // Heights count from the bottom of the page: 792 points less the half inch of 36 gives 756.
    EXPECT_NEAR(o.YPOS, 756, 1);
    ASSERT_EQ(r.GetObject(2, o), 0);
    EXPECT_EQ(o.OBJTYPE, PageMetafileReader::Watermark);
    EXPECT_EQ(o.TEXTFIELD, "DRAFT copy");
    EXPECT_EQ(r.LASTINDEX, 2);
    EXPECT_EQ(r.GetObject(3, o), -1);
    EXPECT_EQ(r.LastFileName(), "Fchecks.pdf");

    // Reads the page file again after ReadPage has rewritten it. The "?" stands for an unreadable
    // or empty page and fails the checks below instead of passing for blank text.
    auto text = [](const std::string& file) {
        auto page = report::readMetafile(file);
        return page && !page->texts().empty() ? page->texts()[0]->text : std::string("?");
    };
    // A bookmark's text is blanked entirely, while a watermark loses its marker and still prints
    // the rest.
    EXPECT_EQ(text(pages[0]).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(text(pages[1]).rfind("DRAFT copy", 0), 0u);
    EXPECT_EQ(text(pages[1]).find("@@WM"), std::string::npos);
    EXPECT_EQ(text(pages[3]), "no marker");
}

TEST_F(Reader, EveryTextIsAnObjectWhenAllAreParsed)
{
    auto pages = reportPages(1, "Payroll Register");
    r.PARSEALL = true;
    ASSERT_EQ(r.ReadPage(pages[0], 3, w, h, side, top), 0);
    ASSERT_EQ(r.ObjectCount(), 2);
    EXPECT_EQ(r.WMFOBJQ[0].TEXTFIELD, "Page 1");
    EXPECT_EQ(r.WMFOBJQ[1].TEXTFIELD, "Payroll Register");
    // The page number is the one passed to ReadPage, not one read from the file.
    EXPECT_EQ(r.WMFOBJQ[1].PAGENO, 3);
}

TEST_F(Reader, DamagedRecordsEndTheWalk)
{
    r.PARSEALL = true;
    // A text record whose count runs past its record, then one of size 0, then one past the file's end.
    const std::vector<std::vector<std::uint16_t>> files = {
        {9, 0, 0x0A32, 100, 200, 500, 0, 'A' | 'B' << 8, 0, 0},
        {0, 0, 0x0A32, 100, 200, 2, 0, 'A' | 'B' << 8},
        {40, 0, 0x0A32, 100, 200, 2, 0, 'A' | 'B' << 8},
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Record sizes count 16-bit words. The first record claims nine words but 500 characters,
        // so reading must stop at the record's end. 'A' sits in the low byte of its word and so
        // comes first in the file.
        auto bytes = handMade(files[i]);
        const auto file = path("hand" + std::to_string(i) + ".wmf");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        w = h = 0;
        // Damage among the records is no error: the header was readable, so the call succeeds and
        // gives the page size.
        ASSERT_EQ(r.ReadPage(file, 1, w, h, side, top), 0) << i;
        EXPECT_DOUBLE_EQ(w, 612);
    }
    ASSERT_EQ(r.ObjectCount(), 1);      // only the first file's text, cut to its record
    EXPECT_EQ(r.WMFOBJQ[0].TEXTFIELD, "AB");
}

} // namespace
} // namespace tespr::test
