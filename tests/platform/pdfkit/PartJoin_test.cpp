/*
 * Appends PDFs that cairo made in memory to a PartJoin, saves the join and checks the file with
 * qpdf and poppler's tools. Parts keep the order of their append calls, and save comes after the
 * last of them. The tests cover small parts of mixed page sizes, a join of several megabytes, and
 * parts that append refuses while the earlier ones must stay usable.
 */
#include <fstream>
#include <iterator>
#include <regex>
#include <gtest/gtest.h>

#include "platform/pdfkit/PartJoin.h"
#include "tests/platform/pdfkit/Tools.h"

namespace tespr::pdf {
namespace {

using test::pageTexts;
using test::TempDir;
namespace fs = std::filesystem;

TEST(PartJoin, LaysCairosPartsEndToEndInOneFileTheCheckerPasses)
{
    TempDir dir;
    PartJoin join;
    ASSERT_TRUE(join.append(test::cairoPdf({"Page 1", "Page 2"})));
    // A landscape part between two portrait ones shows that each page keeps its own size.
    ASSERT_TRUE(join.append(test::cairoPdf({"Page 3"}, 792, 612)));
    ASSERT_TRUE(join.append(test::cairoPdf({"Page 4", "Page 5", "Page 6"})));
    // Counts pages and not parts: 2 + 1 + 3.
    EXPECT_EQ(join.pages(), 6u);
    const fs::path file = dir / "joined.pdf";
    ASSERT_TRUE(join.save(file).ok());
    EXPECT_TRUE(test::qpdfCheck(file));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(pageTexts(file), (std::vector<std::string>{"Page 1", "Page 2", "Page 3", "Page 4", "Page 5", "Page 6"}));
    const test::ToolResult info = test::runTool({"pdfinfo", "-f", "1", "-l", "6", file.string()});
    for (const char* re : {"Producer: +cairo", "Page +2 size: +612 x 792 pts", "Page +3 size: +792 x 612 pts",
                           "Page +4 size: +612 x 792 pts"})
        EXPECT_TRUE(std::regex_search(info.out, std::regex(re))) << re << "\n" << info.out;
}

// A page with its text over a picture of noise, which no compression makes smaller (about 0.8 MB a page).
std::string noisyPage(const std::string& text, unsigned seed)
{
    std::string bytes;
    // Captures nothing, so that it converts to the plain function pointer cairo takes; the string
    // reaches it through the closure pointer.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &bytes, 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_t* noise = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 512);
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards, or
    // it may draw from a stale copy.
    cairo_surface_flush(noise);
    unsigned char* px = cairo_image_surface_get_data(noise);
    // Fills the whole buffer: 512 pixels of 4 bytes make a stride of 2048, times 512 rows is
    // 1,048,576 bytes. The unsigned seed wraps by definition, and the shift skips the generator's
    // low bits, which repeat after few steps.
    for (int i = 0, n = cairo_image_surface_get_stride(noise) * 512; i < n; ++i)
        px[i] = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
    cairo_surface_mark_dirty(noise);
    cairo_set_source_surface(cr, noise, 50, 150);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 72, 72);
    cairo_show_text(cr, text.c_str());
    cairo_show_page(cr);
    cairo_surface_destroy(noise);
    cairo_destroy(cr);
    // Cairo writes the end of the PDF only when the surface is finished, here with its last
    // reference. The context holds one too, so both must be gone before bytes is returned.
    cairo_surface_destroy(surface);
    return bytes;
}

TEST(PartJoin, AJoinLargerThanWhatItKeepsInMemoryIsWholeAndInOrder)
{
    TempDir dir;
    PartJoin join;
    std::vector<std::string> expected;
    for (unsigned i = 1; i <= 8; ++i) {
        expected.push_back("Page " + std::to_string(i));
        // The page number is also the seed, so each page has a different picture.
        ASSERT_TRUE(join.append(noisyPage(expected.back(), i)));
    }
    const fs::path file = dir / "joined.pdf";
    ASSERT_TRUE(join.save(file).ok());
    // 5 << 20 is 5,242,880 bytes; eight pages of about 0.8 MB come to some 6.4 MB.
    EXPECT_GT(fs::file_size(file), std::uintmax_t(5) << 20);
    EXPECT_TRUE(test::qpdfCheck(file));
    EXPECT_EQ(pageTexts(file), expected);
}

TEST(PartJoin, APartItCannotReadIsRefusedAndTheRestStands)
{
    TempDir dir;
    const std::string good = test::cairoPdf({"Page 1"});
    // A file the PDF kit wrote (cross-references in a stream, objects packed in streams), one cut short,
    // one whose page names an object the part does not have, and no PDF at all.
    std::string packed;
    {
        const fs::path kit = test::makeTextPdf(dir / "kit.pdf", {"Kit"});
        std::ifstream in(kit, std::ios::binary);
        packed.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The page's contents are marked free in the cross-reference table (each entry 20 bytes).
    std::string dangling = test::cairoPdf({"Page 2"});
    const std::size_t contents = dangling.find("/Contents ");
    const std::size_t table = dangling.find("\nxref\n0 ");
    ASSERT_NE(contents, std::string::npos);
    ASSERT_NE(table, std::string::npos);
    // "/Contents " is ten characters long, and stoi stops at the space after the number:
    // "/Contents 4 0 R" gives 4.
    const int object = std::stoi(dangling.substr(contents + 10));
    // Skips the subsection's heading, "0" and a count, to reach the entry of object 0.
    const std::size_t entries = dangling.find('\n', table + 7) + 1;
    // An entry is a 10-digit offset, a space, a 5-digit generation and a space, so its letter is
    // at index 17. For object 4 that is entries + 80 + 17. The check proves the sum right before
    // the byte is changed.
    ASSERT_EQ(dangling[entries + 20 * std::size_t(object) + 17], 'n');
    dangling[entries + 20 * std::size_t(object) + 17] = 'f';
    for (const std::string& bad : {packed, good.substr(0, good.size() / 2), dangling, std::string("%PDF-1.5\nnothing")}) {
        PartJoin join;
        // The good part goes in first, so that there is something a refused part could spoil.
        ASSERT_TRUE(join.append(good));
        EXPECT_FALSE(join.append(bad));
        EXPECT_EQ(join.pages(), 1u);
        const fs::path file = dir / "kept.pdf";
        ASSERT_TRUE(join.save(file).ok());
        EXPECT_TRUE(test::qpdfCheck(file));
        EXPECT_EQ(pageTexts(file), std::vector<std::string>{"Page 1"});
    }
    PartJoin empty;
    // A join without parts has nothing to save, and must leave no file behind.
    EXPECT_FALSE(empty.save(dir / "none.pdf").ok());
    EXPECT_FALSE(fs::exists(dir / "none.pdf"));
}

} // namespace
} // namespace tespr::pdf
