/*
 * Makes pages in two ways, by printing a Report into page metafiles and by filling PageMetafile by
 * hand, then draws them with writePdf, writePng or renderPage and looks at the outcome from
 * outside the renderer. PDFs are read back with command-line tools such as qpdf, pdftotext and
 * pdffonts, images with cairo, and widths and drawing are compared with pango's own. Positions are
 * in thousandths of an inch, so one unit is a pixel at 1000 dpi and ten units are a pixel at 100
 * dpi. The tools and the fonts the expectations name must be installed, or the tests fail.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>

#include "platform/report/Report.h"
#include "tests/platform/report/TestFiles.h"

namespace tespr::report {
namespace {

// Left, top, width and height. Controls are placed relative to this corner: one at x 937, y 2937
// in a band at the top of the area lands on the page at 1437, 3281.
constexpr Rect PageArea{500, 344, 7700, 10500};

// Gives the pages in the order of the run's files. value() throws on a file that cannot be read,
// so the test fails there instead of going on with a page too few.
std::vector<PageMetafile> readPages(const ReportRun& run)
{
    std::vector<PageMetafile> out;
    for (const std::string& f : run.pageFiles())
        out.push_back(readMetafile(f).value());
    return out;
}

PageNamer namerIn(const test::ScratchDir& dir)
{
    // The directory is held by reference, so it must outlive the namer and the run that holds it;
    // the tests declare it first.
    return [&dir](int page) {
        const std::string path = dir.file(std::to_string(page) + ".wmf");
        // Leaves an empty file under the name before handing it out. Opening with "wb" also
        // empties a file already there, so asking twice for one page number discards its content.
        std::fclose(std::fopen(path.c_str(), "wb"));
        return path;
    };
}

// At most 42 bands of 250 fit in the area's height of 10500, so 45 rows must spill on to a second
// page, with row 1 on the first and row 45 on the second.
TEST(Render, PdfOfAReportHasItsTextsAndPassesTheChecker)
{
    test::ScratchDir dir;
    Report r(Paper::letter(), PageArea);
    r.addBand("HEADER", BandKind::PageHeader, 400)
        .pageText("p", {0, 0, 3000, 200}, [](int n, int m) { return "Page " + std::to_string(n) + " of " + std::to_string(m); });
    // The text callbacks below hold this variable by reference and read it when a band is printed.
    // It has to stay alive, and to be set before each print.
    int row = 0;
    Band& d = r.addBand("DETAIL", BandKind::Detail, 250);
    d.text("name", {0, 0, 3000, 200}, [&] { return "Employee " + std::to_string(row); });
    d.text("amt", {3000, 0, 1500, 200}, [&] { return std::to_string(row * 3) + ".25"; }, Align::Decimal);
    d.line(0, 240, 7700, 240);
    ReportRun run(r, namerIn(dir));
    // The loop variable is the record itself: row 1 prints "Employee 1" and "3.25", row 45 prints
    // "Employee 45" and "135.25", the texts looked for later.
    for (row = 1; row <= 45; ++row)
        run.print(d);
    // The total in "Page 1 of 2" is known only once the last page is, so the pages are read after
    // this call.
    ASSERT_TRUE(run.finish());

    // A landscape page after the two portrait ones: each page keeps its own size.
    std::vector<PageMetafile> pages = readPages(run);
    // An ASSERT, because the page numbers worked out below count on two portrait pages and one
    // wide one in each copy.
    ASSERT_EQ(pages.size(), 2u);
    PageMetafile wide;
    // At 72 points to 1000 units, 11000 by 8500 is the 792 x 612 pts that pdfinfo is expected to
    // report.
    wide.width = 11000, wide.height = 8500;
    wide.items.push_back(TextItem{500, 500, "Landscape caf\u00e9", Font{"Times New Roman", 14, true}, Align::Left, 0});
    pages.push_back(wide);
    // Drawn on this thread alone and by helpers, the file holds the same pages; twenty-four pages are
    // drawn by the helpers in several runs, joined in order.
    for (int copies : {1, 8})
        for (int threads : {1, 3}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(copies) + " copies");
            std::vector<PageMetafile> copied;
            for (int c = 0; c < copies; ++c)
                copied.insert(copied.end(), pages.begin(), pages.end());
            const std::string pdf = dir.file("report" + std::to_string(threads) + "-" + std::to_string(copies) + ".pdf");
            ASSERT_TRUE(writePdf(copied, pdf, threads));
            // qpdf gives a status other than 0 for warnings as well as for errors, so a file it
            // merely had to repair fails too.
            EXPECT_EQ(test::run({"qpdf", "--check", pdf}).status, 0);
            const std::string last = std::to_string(copied.size());
            // The same number as first and last page confines the text to that page, so a match
            // also proves the page order.
            const test::Ran text = test::run({"pdftotext", "-layout", "-f", last, "-l", last, pdf, "-"});
            ASSERT_EQ(text.status, 0);
            EXPECT_NE(text.out.find("Landscape caf\u00e9"), std::string::npos) << text.out;
            for (int page : {1, 2}) {
                // Picks the portrait pages of the last copy: of 3 pages numbers 1 and 2, of 24
                // pages numbers 22 and 23. Runs joined in the wrong order would show here.
                const std::string n = std::to_string(copied.size() - 3 + page);
                const test::Ran at = test::run({"pdftotext", "-layout", "-f", n, "-l", n, pdf, "-"});
                // The space after "Employee 1" keeps it from matching "Employee 10" to "Employee
                // 19", which are on the same page. With -layout the gap before the amount column
                // supplies it.
                for (std::string s : {"Page " + std::to_string(page) + " of 2", std::string(page == 1 ? "Employee 1 " : "Employee 45"),
                                      std::string(page == 1 ? "3.25" : "135.25")})
                    EXPECT_NE(at.out.find(s), std::string::npos) << s << " on page " << n;
            }
            const test::Ran info = test::run({"pdfinfo", "-f", "1", "-l", last, pdf});
            // pdfinfo pads its columns, hence " +" for the gaps. The last page must be wide and
            // the one before it still portrait, so a size must not leak from one page to its
            // neighbour.
            for (const std::string& re : {"Pages: +" + last + "\n", std::string("Page +1 size: +612 x 792 pts"),
                                         "Page +" + std::to_string(copied.size() - 1) + " size: +612 x 792 pts",
                                         "Page +" + last + " size: +792 x 612 pts"})
                EXPECT_TRUE(std::regex_search(info.out, std::regex(re))) << re << "\n" << info.out;
        }
    // No pages and an unreachable folder are both reported by the return value; the missing folder
    // is not created.
    EXPECT_FALSE(writePdf({}, dir.file("none.pdf")));
    EXPECT_FALSE(writePdf(pages, dir.file("no/such/folder.pdf")));
}

// Draws one line in each font and reads from the PDF which faces were embedded. The family a
// report asks for and the face that stands in for it have different names, so the embedded name is
// what tells.
TEST(Render, FamiliesResolveToTheirMetricFaces)
{
    test::ScratchDir dir;
    PageMetafile page;
    struct Case {
        Font font;
        const char* embedded;
    };
    const Case cases[] = {{Font{"Arial", 8}, "LiberationSans"},
                          {Font{"Arial", 8, true}, "LiberationSans-Bold"},
                          {Font{"Arial Narrow", 8}, "LiberationSansNarrow"},
                          {Font{"Times New Roman", 10, false, true}, "LiberationSerif-Italic"},
                          {Font{"Courier New", 9}, "LiberationMono"},
                          {Font{"OCR A", 10}, "OCRA"}};
    int y = 500;
    // y grows before it is used, so the samples stand at 800, 1100 and so on to 2300, without
    // overlapping.
    for (const Case& c : cases)
        page.items.push_back(TextItem{500, y += 300, "Sample 950120", c.font, Align::Left, 0});
    const std::string pdf = dir.file("fonts.pdf");
    ASSERT_TRUE(writePdf({page}, pdf));
    const test::Ran fonts = test::run({"pdffonts", pdf});
    ASSERT_EQ(fonts.status, 0);
    // An embedded subset is listed as a tag, a plus sign and the face name. The space at the end
    // of the pattern keeps "LiberationSans" from being satisfied by "LiberationSans-Bold" or
    // "LiberationSansNarrow".
    for (const Case& c : cases)
        EXPECT_TRUE(std::regex_search(fonts.out, std::regex("\\+" + std::string(c.embedded) + " "))) << c.embedded << "\n" << fonts.out;
}

// The ink of a rendered PNG: columns and rows that hold a dark pixel.
struct Ink {
    std::vector<bool> cols, rows;
};
Ink inkOf(const std::string& png)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Rows are stepped by the stride in bytes, which cairo may make longer than four bytes a
    // pixel.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Ink ink{std::vector<bool>(std::size_t(w)), std::vector<bool>(std::size_t(h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            // Takes the green byte as the measure of darkness, which serves for black on white. An
            // edge pixel softened by antialiasing counts once it is darker than the middle.
            if (((px >> 8) & 0xFF) < 128)
                ink.cols[std::size_t(x)] = true, ink.rows[std::size_t(y)] = true;
        }
    cairo_surface_destroy(s);
    return ink;
}
// Turns the flags into stretches of set entries, both ends included: 0 1 1 0 1 gives (1,2) and
// (4,4), so a length is second - first + 1. With nothing set the result is empty, and a caller
// must check that before using front() or back().
std::vector<std::pair<int, int>> runs(const std::vector<bool>& v)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < int(v.size()); ++i)
        if (v[std::size_t(i)] && (i == 0 || !v[std::size_t(i - 1)]))
            out.emplace_back(i, i);
        else if (v[std::size_t(i)])
            out.back().second = i;
    return out;
}

// The strip goes through encode and decode before it is drawn, so the face name has to survive the
// metafile for the glyphs to come out right.
TEST(Render, MicrGlyphsKeepTheE13BPitchAndHeightThroughTheMetafile)
{
    test::ScratchDir dir;
    PageMetafile strip;
    strip.width = 2000, strip.height = 400;
    strip.items.push_back(TextItem{100, 100, "0000", Font{std::string(MicrFace), 12}, Align::Left, 0});
    const auto bytes = encodeMetafile(strip);
    const auto back = decodeMetafile(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->texts()[0]->font.family, MicrFace);
    // Drawn straight to an image, and in a PDF as another reader draws it: one pixel a thousandth of an inch.
    const std::string png = dir.file("micr.png");
    ASSERT_TRUE(writePng(*back, png, 1000));
    const std::string pdf = dir.file("micr.pdf");
    ASSERT_TRUE(writePdf({*back}, pdf));
    // With -singlefile the tool adds ".png" to the name it is given, which makes the
    // "micr-pdf.png" read below.
    ASSERT_EQ(test::run({"pdftoppm", "-r", "1000", "-png", "-singlefile", pdf, dir.file("micr-pdf")}).status, 0);
    for (const std::string& drawn : {png, dir.file("micr-pdf.png")}) {
        SCOPED_TRACE(drawn);
        const Ink ink = inkOf(drawn);
        const auto cols = runs(ink.cols), rows = runs(ink.rows);
        // Each '0' must give one unbroken stretch of columns; the indexing below relies on there
        // being four.
        ASSERT_EQ(cols.size(), 4u);
        // The parts add up to the pitch: 17 of margin, 13 of empty column, 78 of ink and 17 of
        // margin make 125. The four digits therefore start near 130, 255, 380 and 505.
        EXPECT_NEAR(cols[0].first, 100 + 17 + 13, 1);  // centred in its pitch, then its own first column
        for (std::size_t i = 0; i < cols.size(); ++i) {
            EXPECT_NEAR(cols[i].second - cols[i].first + 1, 78, 1);   // '0' is six columns of 0.013 in
            if (i) {
                EXPECT_NEAR(cols[i].first - cols[i - 1].first, 125, 1);
            }
        }
        // One stretch of rows means that the digits share their top and bottom. Its height of 117
        // is nine steps of 13, the same step as the columns.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows[0].second - rows[0].first + 1, 117, 1);
    }
    // The line is not text a reader takes out of the PDF as digits.
    const test::Ran text = test::run({"pdftotext", pdf, "-"});
    ASSERT_EQ(text.status, 0);
    EXPECT_EQ(text.out.find("0000"), std::string::npos) << text.out;
    // Five characters at 125 each: letters take the same pitch as digits in this face.
    EXPECT_EQ(textWidth(Font{std::string(MicrFace), 12}, "C123A"), 625);
}

// A paycheck face on blank stock; set TESPR_REPORT_PNG to keep the picture for a look.
TEST(Render, CheckFaceOnBlankStock)
{
    test::ScratchDir dir;
    // A small logo made here, so the page carries an image.
    const std::string logo = dir.file("logo.png");
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
        // 6.3 is a little more than a full turn in radians, so the circle closes.
        cairo_arc(cr, 20, 20, 18, 0, 6.3);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, logo.c_str());
        cairo_surface_destroy(s);
    }
    Report r(Paper::letter(), PageArea);
    r.defaultFont = Font{"Arial", 10};
    Band& check = r.addBand("CHECK", BandKind::Detail, 3500);
    check.image("logo", {0, 0, 600, 600}, logo);
    // The call returns the control it added, so a font change made on the result touches that
    // control alone.
    check.text("co", {700, 0, 4000, 250}, "Tessaro Construction Co.").font.bold = true;
    check.text("co2", {700, 200, 4000, 250}, "100 Main Street, Springfield");
    check.text("no", {5700, 0, 2000, 250}, "CHECK 001234", Align::Right);
    check.box({0, 900, 7700, 250}, Color::rgb(234, 234, 234), false);
    check.text("pay", {0, 950, 600, 200}, "PAY");
    check.text("words", {700, 950, 5000, 200}, "One Thousand Two Hundred Thirty Four and 56/100 Dollars");
    check.text("date", {5000, 1400, 1000, 200}, "12/16/2026");
    check.box({6200, 1350, 1400, 300});
    check.text("amt", {6200, 1400, 1300, 200}, "$1,234.56", Align::Decimal);
    check.text("to", {0, 1500, 800, 200}, "TO THE").font.size = 7;
    check.text("order", {0, 1650, 800, 200}, "ORDER OF").font.size = 7;
    check.multiLine("payee", {800, 1550, 3000, 700}, [] { return "JANE Q. EMPLOYEE\n42 ELM ROAD\nSPRINGFIELD IL 62704"; });
    check.line(4500, 2500, 7600, 2500);
    check.text("sig", {4500, 2520, 3100, 200}, "AUTHORIZED SIGNATURE", Align::Center).font.size = 7;
    check.checkBox("void", {0, 2400, 150, 150}, [] { return true; });
    check.text("voidcap", {200, 2400, 1000, 200}, "Void after 90 days").font.size = 7;
    check.rotated("stub", 7650, 3400, 90, "NON-NEGOTIABLE").font.color = Color::rgb(200, 0, 0);
    // Replaces the whole font and not just its size, and sets the position that is checked in the
    // metafile below.
    check.text("micr", {937, 2937, 6396, 200}, "C001234C A123456780A 9999999C").font = Font{std::string(MicrFace), 12};

    ReportRun run(r, namerIn(dir));
    run.print(check);
    ASSERT_TRUE(run.finish());
    const PageMetafile page = readMetafile(run.pageFiles()[0]).value();
    const TextItem* micr = page.findText("C001234C A123456780A 9999999C");
    ASSERT_TRUE(micr);
    EXPECT_EQ(micr->font.family, MicrFace);
    // 500 + 937 across; the line below is 344 + 2937, the band being the first thing in the area.
    EXPECT_EQ(micr->x, 1437);
    EXPECT_EQ(micr->y, 3281);

    const std::string png = dir.file("check.png");
    ASSERT_TRUE(writePng(page, png, 100));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 850);
    // Takes page units and divides by 10 for the 100 dpi image, rounding down: 1344 falls in pixel
    // row 134. The mask drops the top byte, which is not colour. It reads the surface's memory, so
    // the surface must be destroyed after the last use.
    auto pixel = [&](int xMil, int yMil) {
        std::uint32_t px;
        std::memcpy(&px, cairo_image_surface_get_data(s) + (yMil / 10) * cairo_image_surface_get_stride(s) + (xMil / 10) * 4, 4);
        return px & 0xFFFFFF;
    };
    // 234 is 0xEA. The point is 1000 down the band, inside the strip from 900 to 1150, and to the
    // right of the words, whose box ends at 5700 from the area's left.
    EXPECT_EQ(pixel(7000, 344 + 1000), 0xEAEAEAu);  // the grey strip
    // The point is the middle of the logo, 300 by 300 into its 600 square. 0.7 of 255 is about
    // 178, and the tolerance takes up rounding and scaling.
    EXPECT_NEAR(int(pixel(800, 344 + 300) & 0xFF), 178, 2);  // the logo's blue, scaled
    cairo_surface_destroy(s);
    if (const char* keep = std::getenv("TESPR_REPORT_PNG"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

// An underline is a thin rule under the text, not a block: the ink of underlined text reaches at most a
// few rows below the plain text's.
TEST(Render, UnderlineIsAThinRuleUnderTheText)
{
    test::ScratchDir dir;
    auto inkRows = [&](bool underline) {
        PageMetafile page;
        page.width = 8500, page.height = 11000;
        // None of these letters goes below the baseline, so the plain text's last inked row is the
        // baseline and a rule beneath it must show as lower ink.
        page.items.push_back(TextItem{1000, 1000, "Batch 12 Week", Font{"Arial", 10, true, false, underline}, Align::Left, 0});
        const std::string png = dir.file(underline ? "u.png" : "p.png");
        EXPECT_TRUE(writePng(page, png, 200));
        return runs(inkOf(png).rows);
    };
    const auto plain = inkRows(false), underlined = inkRows(true);
    // front() and back() of an empty list are undefined, so the test stops here if nothing was
    // drawn.
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(underlined.empty());
    const int textTop = plain.front().first, textBottom = plain.back().second;
    EXPECT_EQ(underlined.front().first, textTop);
    EXPECT_GT(underlined.back().second, textBottom) << "no underline drawn";
    // Eight rows at 200 dpi are 0.04 inch, which has to hold both the gap and the rule.
    EXPECT_LE(underlined.back().second - textBottom, 8) << "the underline is a block, not a rule";
    // Adds up rows with ink, leaving out the blank ones between text and rule.
    int inked = 0;
    for (auto [a, b] : underlined)
        inked += b - a + 1;
    EXPECT_LE(inked, textBottom - textTop + 1 + 8);
}

TEST(Render, WidthsDependOnTheFaceSizeAndText)
{
    const std::string text = "Employee Name";
    const Font regular{"Arial", 8}, bold{"Arial", 8, true}, large{"Arial", 16}, serif{"Times New Roman", 8};
    // Asked again, in another order, and with attributes that do not change the width.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int w = textWidth(regular, text);
        EXPECT_GT(w, 0);
        EXPECT_NE(textWidth(bold, text), w);
        // Widths are whole units. Rounding can put w off by a half, doubled to one, and the large
        // width off by another half, so 2 covers the difference.
        EXPECT_NEAR(textWidth(large, text), 2 * w, 2);
        EXPECT_NE(textWidth(serif, text), w);
        EXPECT_LT(textWidth(regular, "Employee"), w);
        EXPECT_EQ(textWidth(Font{"Arial", 8, false, false, true, Color::rgb(255, 0, 0)}, text), w);
    }
}

// Widths of plain texts are summed from what pango measured of their characters and pairs of neighbours;
// they must be pango's widths of the whole texts: kerning, ligatures, spaces at either end, in several
// faces and sizes, each text asked after its pieces are known.
TEST(Render, WidthsAreThoseOfPangosLayoutOfTheWholeText)
{
    PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* opts = cairo_font_options_create();
    // With hinting on, advances would be fitted to the pixel grid and the width would no longer
    // grow evenly with the size. Rounding of glyph positions is turned off below for the same
    // reason.
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(ctx, FALSE);
    PangoLayout* layout = pango_layout_new(ctx);
    auto pangoWidth = [&](const Font& f, const std::string& text) {
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, f.family.c_str());
        pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // Sets the size in thousandths of an inch, 8 points being 111.1, so that the layout's
        // width comes out in page units. An absolute size also keeps the context's resolution out
        // of it.
        pango_font_description_set_absolute_size(d, f.size * 1000.0 / 72.0 * PANGO_SCALE);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, text.data(), int(text.size()));
        PangoRectangle logical;
        // The logical rectangle counts advances, so the spaces at either end are in the width; the
        // ink rectangle, not asked for here, would leave them out.
        pango_layout_get_extents(layout, nullptr, &logical);
        return int(std::lround(double(logical.width) / PANGO_SCALE));
    };
    const std::vector<Font> fonts = {Font{"Arial", 8},           Font{"Arial Narrow", 8},  Font{"Arial Narrow", 6.5},
                                     Font{"Arial", 10, true},    Font{"Times New Roman", 12, false, true},
                                     Font{"Courier New", 9},     Font{"Arial", 7.3, true, true}};
    const std::vector<std::string> texts = {
        "1", "11", "1,111.11", "98,765.43-", "(1,234.56)", "$ 1 7 ", "  40.00", "40.00  ", " ", "   ",
        "AVAWAY To Yo", "Wave Tax LT", "office fiffle", "ffi ffl fl", "r. y, f' \"quoted\" L'", "T.V. P.O. W.",
        "~`!@#$%^&*_+={}[]|\\:;<>?/", "Employee Name", "Jones, T.J.", "Straight lines",
    };
    // The second round asks for texts whose widths have been given once already; the answers must
    // not change.
    for (int round = 0; round < 2; ++round)
        for (const Font& f : fonts)
            for (const std::string& t : texts) {
                SCOPED_TRACE(f.family + " " + std::to_string(f.size) + " [" + t + "]");
                // Exact equality, with no tolerance: even one unit lost in summing pieces fails.
                EXPECT_EQ(textWidth(f, t), pangoWidth(f, t));
            }
    g_object_unref(layout);
    g_object_unref(ctx);
}

// The renderer draws a text's glyphs itself; they must land where pango would have drawn the same layout.
TEST(Render, TextsLandWherePangoDrawsThem)
{
    // The order matters. The first four texts bring in the four fonts, and the ones after them
    // repeat those fonts, so moving an entry can change the path by which it is drawn.
    const std::vector<TextItem> texts = {
        {500, 400, "Gross 1,234.56", Font{"Arial", 8}, Align::Left, 0},
        {8000, 700, "Net 987.65", Font{"Arial", 10, true}, Align::Right, 0},
        {4250, 1000, "Stra\u00dfe caf\u00e9 \u20ac5", Font{"Times New Roman", 12, false, true}, Align::Center, 0},
        {500, 1400, "fi ffl AVAWAY", Font{"Courier New", 9}, Align::Left, 0},
        // Later texts of a font and script the page has drawn before are shaped without a pango layout.
        {500, 1700, "Gross 2,345.67 AV To", Font{"Arial", 8}, Align::Left, 0},
        {8000, 1700, "1,234.56", Font{"Arial", 8}, Align::Right, 0},
        {8000, 1950, "98,765.43-", Font{"Arial", 8}, Align::Right, 0},
        {4250, 1950, "Net 12.00", Font{"Arial", 10, true}, Align::Center, 0},
        {500, 2200, "AVAWAY fi ffl To", Font{"Courier New", 9}, Align::Left, 0},
        {500, 2450, "Wave Tax Yo", Font{"Times New Roman", 12, false, true}, Align::Left, 0},
        {8000, 2450, "AVA Tw ffi", Font{"Times New Roman", 12, false, true}, Align::Right, 0},
        // A text shaped before is drawn again from the glyphs kept of it.
        {8000, 2200, "1,234.56", Font{"Arial", 8}, Align::Right, 0},
        {4250, 2200, "Net 12.00", Font{"Arial", 10, true}, Align::Center, 0},
    };
    const int w = 850, h = 280;  // 100 dpi, the top of a letter page
    auto surfaceOf = [&](auto draw) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Makes a user unit one point, which is the scale renderPage is given to draw in.
        cairo_scale(cr, 100 / 72.0, 100 / 72.0);
        draw(cr);
        cairo_destroy(cr);
        // Pending drawing must be finished before the pixels are read directly from memory.
        cairo_surface_flush(s);
        return s;
    };
    PageMetafile page;
    page.items.assign(texts.begin(), texts.end());
    cairo_surface_t* ours = surfaceOf([&](cairo_t* cr) { renderPage(page, cr); });
    cairo_surface_t* pangos = surfaceOf([&](cairo_t* cr) {
        // On top of the scale in points, 0.072 makes a user unit a thousandth of an inch, so the
        // items' positions can be used as they are: ten units to a pixel.
        cairo_scale(cr, 0.072, 0.072);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), opts);
        cairo_font_options_destroy(opts);
        pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
        // A layout does not notice changes made to its context; without this call it could go on
        // using what it had worked out under the old options.
        pango_layout_context_changed(layout);
        for (const TextItem& t : texts) {
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, t.font.family.c_str());
            pango_font_description_set_weight(d, t.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_style(d, t.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
            pango_font_description_set_absolute_size(d, t.font.size * 1000.0 / 72.0 * PANGO_SCALE);
            pango_layout_set_font_description(layout, d);
            pango_font_description_free(d);
            pango_layout_set_text(layout, t.text.c_str(), -1);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            const double width = double(logical.width) / PANGO_SCALE;
            cairo_set_source_rgb(cr, 0, 0, 0);
            // The item's x is the left edge, the middle or the right edge according to its
            // alignment, while pango draws from the left. A right-aligned text at 8000 that is 500
            // wide starts at 7500.
            cairo_move_to(cr, t.x - (t.align == Align::Right ? width : t.align == Align::Center ? width / 2 : 0), t.y);
            pango_cairo_show_layout(cr, layout);
        }
        g_object_unref(layout);
    });
    const unsigned char* a = cairo_image_surface_get_data(ours);
    const unsigned char* b = cairo_image_surface_get_data(pangos);
    const int stride = cairo_image_surface_get_stride(ours);
    int inked = 0, differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* pa = a + y * stride + x * 4;
            const auto* pb = b + y * stride + x * 4;
            // Counts pixels of pango's picture that are not white, to show below that the
            // comparison was not between two blank pages.
            inked += pb[0] != 0xFF;
            // Compares the three colour bytes and skips the fourth, which carries no meaning in
            // RGB24.
            differing += std::memcmp(pa, pb, 3) != 0;
        }
    EXPECT_GT(inked, 500);
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(ours);
    cairo_surface_destroy(pangos);
}

// Outlines and rules that follow each other keep each its own pen: a run in one pen is stroked together,
// a change of colour or width starts the next.
TEST(Render, NeighbouringOutlinesAndRulesKeepTheirPens)
{
    test::ScratchDir dir;
    const Color red = Color::rgb(255, 0, 0), blue = Color::rgb(0, 0, 255);
    PageMetafile page;
    page.items.push_back(BoxItem{Rect{1000, 1000, 1000, 1000}, Black, 60, std::nullopt});
    page.items.push_back(BoxItem{Rect{3000, 1000, 1000, 1000}, Black, 60, std::nullopt});
    page.items.push_back(BoxItem{Rect{5000, 1000, 1000, 1000}, red, 60, std::nullopt});
    // Same colour as the box before it, so only the pen's width can start a new stroke here.
    page.items.push_back(BoxItem{Rect{7000, 1000, 1000, 1000}, red, 0, std::nullopt});
    page.items.push_back(LineItem{1000, 4000, 8000, 4000, 60, blue});
    page.items.push_back(LineItem{1000, 5000, 8000, 5000, 60, blue});
    // Same width as the rule before it, so only the colour sets it apart.
    page.items.push_back(LineItem{1000, 6000, 8000, 6000, 60, red});
    const std::string png = dir.file("pens.png");
    ASSERT_TRUE(writePng(page, png, 100));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    auto pixel = [&](int xMil, int yMil) {
        std::uint32_t px;
        std::memcpy(&px, cairo_image_surface_get_data(s) + (yMil / 10) * cairo_image_surface_get_stride(s) + (xMil / 10) * 4, 4);
        return px & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(1000, 1500), 0x000000u);
    EXPECT_EQ(pixel(3000, 1500), 0x000000u);
    EXPECT_EQ(pixel(5000, 1500), 0xFF0000u);
    // A pen of 60 centred on the edge at 7000 would cover 6970 to 7030 and so colour this point;
    // the thin one leaves it white.
    EXPECT_EQ(pixel(7020, 1500), 0xFFFFFFu);   // the thin pen's box is not drawn in the wide pen before it
    EXPECT_EQ(pixel(4500, 4000), 0x0000FFu);
    EXPECT_EQ(pixel(4500, 5000), 0x0000FFu);
    EXPECT_EQ(pixel(4500, 6000), 0xFF0000u);
    // Halfway between two rules. A segment joining the end of one at 8000, 5000 to the start of
    // the next at 1000, 6000 would pass through this very point.
    EXPECT_EQ(pixel(4500, 5500), 0xFFFFFFu);
    cairo_surface_destroy(s);
}

} // namespace
} // namespace tespr::report
