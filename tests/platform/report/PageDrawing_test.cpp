/*
 * Checks finished output instead of drawing calls: pages go through writePng or writePdf, and the
 * result is read back with cairo or pdftotext. The first test counts coloured pixels in chosen
 * areas of the picture, which shows both the colour of each text and what lies on top. The second
 * writes two PDFs from two threads and looks for each page's text in order.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/report/Report.h"
#include "tests/platform/report/TestFiles.h"

namespace tespr::report {
namespace {

// Texts in one font are drawn together; each keeps its colour and stays under what the page draws later.
TEST(Render, TextsKeepTheirColoursAndTheirPlaceUnderLaterMarks)
{
    test::ScratchDir dir;
    auto text = [](int x, int y, Color c) {
        TextItem t{x, y, "MMMM", Font{"Arial", 24}, Align::Left, 0};
        t.font.color = c;
        return t;
    };
    PageMetafile page;
    page.items.push_back(text(1000, 1000, Color::rgb(255, 0, 0)));
    page.items.push_back(text(4000, 1000, Color::rgb(0, 0, 255)));
    page.items.push_back(text(1000, 3000, Color::rgb(0, 255, 0)));
    // The white box spans 900 to 3400 across and 2900 to 3700 down, hiding the green text added
    // before it but not the black one, which starts at 4000.
    page.items.push_back(BoxItem{Rect{900, 2900, 2500, 800}, std::nullopt, 0, Color::rgb(255, 255, 255)});
    page.items.push_back(text(4000, 3000, Black));
    const std::string png = dir.file("colours.png");
    // At 100 pixels to the inch, one pixel covers ten thousandths, hence the divisions by 10 in
    // count: x = 900 is pixel column 90.
    ASSERT_TRUE(writePng(page, png, 100));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    // Pixels of each kind inside a rectangle given in thousandths of an inch.
    auto count = [&](Rect r, auto kind) {
        int n = 0;
        for (int y = r.y / 10; y < (r.y + r.height) / 10; ++y)
            for (int x = r.x / 10; x < (r.x + r.width) / 10; ++x) {
                std::uint32_t px;
                // Cairo keeps a pixel as a 32-bit value in native byte order, so copying it whole
                // and shifting gives the right colours on any machine. Rows are stepped by the
                // stride, which may exceed width * 4.
                std::memcpy(&px, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
                n += kind(int(px >> 16 & 0xFF), int(px >> 8 & 0xFF), int(px & 0xFF));
            }
        return n;
    };
    // The limits leave room for smoothed letter edges, whose pixels blend into the white page.
    auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    auto blue = [](int r, int g, int b) { return b > 200 && r < 60 && g < 60; };
    auto green = [](int r, int g, int b) { return g > 100 && r < 100 && b < 100; };
    auto dark = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    const Rect first{900, 900, 2500, 800}, second{3900, 900, 2500, 800}, covered{900, 2900, 2500, 800},
        last{3900, 2900, 2500, 800};
    EXPECT_GT(count(first, red), 100);
    EXPECT_EQ(count(first, blue), 0);
    EXPECT_GT(count(second, blue), 100);
    EXPECT_EQ(count(second, red), 0);
    EXPECT_EQ(count(Rect{0, 0, 8500, 5000}, green), 0);
    EXPECT_GT(count(last, dark), 100);
    EXPECT_EQ(count(covered, dark), 0);
    cairo_surface_destroy(s);
}

// Two reports written at once share the helpers; each file holds its own pages, in order.
TEST(Render, TwoReportsWrittenAtOnceKeepTheirOwnPages)
{
    test::ScratchDir dir;
    auto pagesOf = [](const std::string& name) {
        std::vector<PageMetafile> pages(40);
        for (std::size_t k = 0; k < pages.size(); ++k)
            pages[k].items.push_back(
                TextItem{500, 500, name + " page " + std::to_string(k + 1) + ".", Font{"Arial", 10}, Align::Left, 0});
        return pages;
    };
    const std::vector<std::string> names = {"Alpha", "Bravo"};
    std::vector<std::vector<PageMetafile>> pages = {pagesOf(names[0]), pagesOf(names[1])};
    bool written[2] = {false, false};
    {
        std::vector<std::thread> clerks;
        // c is captured by value because the loop changes it while the threads run. Each thread
        // sets its own element of written, which is read only after both have joined.
        for (int c = 0; c < 2; ++c)
            clerks.emplace_back([&, c] { written[c] = writePdf(pages[c], dir.file(names[c] + ".pdf"), 3); });
        for (auto& t : clerks)
            t.join();
    }
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(names[c]);
        ASSERT_TRUE(written[c]);
        const test::Ran text = test::run({"pdftotext", dir.file(names[c] + ".pdf"), "-"});
        ASSERT_EQ(text.status, 0);
        std::size_t at = 0;
        for (int k = 1; k <= 40; ++k) {
            // Searching on from the previous match proves the order. The full stop keeps "page 1."
            // from matching "page 10.".
            const std::size_t found = text.out.find(names[c] + " page " + std::to_string(k) + ".", at);
            ASSERT_NE(found, std::string::npos) << k;
            at = found;
        }
        EXPECT_EQ(text.out.find(names[1 - c]), std::string::npos);
    }
    EXPECT_FALSE(writePdf(pages[0], dir.file("no/such/folder.pdf"), 3));
}

} // namespace
} // namespace tespr::report
