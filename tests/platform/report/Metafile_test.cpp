/*
 * Checks that a report page survives being written as a placeable Windows metafile, and that
 * damaged input is refused. A PageMetafile is encoded in memory, and those bytes serve as the
 * reference: decoding them must give equal items, and writeMetafile must leave exactly them on
 * disk. The layout is also walked record by record without the decoder, so a mistake shared by
 * encoder and decoder can still show. writeMetafile needs a file that already exists, so the tests
 * create one first.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Cp1252.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/report/Report.h"
#include "tests/platform/report/TestFiles.h"

namespace tespr::report {
namespace {

// Builds one page of varied items: all three alignments, boxes with either colour left out or both
// given, and an image. FileFollowsThePlaceableFormat counts on its six texts and their order, so
// adding or moving a text here changes the numbers there.
PageMetafile samplePage()
{
    PageMetafile p;  // letter
    Font arial;
    Font bold{"Arial Narrow", 10.5, true, false, true, Color::rgb(200, 0, 0)};
    Font micr{std::string(MicrFace), 12};
    p.items.push_back(TextItem{500, 344, "Caf\u00e9 \u20ac5 \u2014 ok", arial, Align::Left, 0});
    p.items.push_back(TextItem{8200, 344, "Page 1 of 3", bold, Align::Right, 0});
    p.items.push_back(TextItem{4250, 1000, "Centred", arial, Align::Center, 0});
    p.items.push_back(TextItem{700, 5000, "VOID", bold, Align::Left, 90});
    p.items.push_back(TextItem{1437, 2781, "C001234C A123456780A 9999999C", micr, Align::Left, 0});
    p.items.push_back(LineItem{500, 900, 8200, 900, 10, Black});
    p.items.push_back(LineItem{500, 950, 8200, 950, 0, Color::rgb(0, 0, 255)});
    p.items.push_back(BoxItem{Rect{500, 1200, 7700, 250}, std::nullopt, 0, Color::rgb(234, 234, 234)});
    p.items.push_back(BoxItem{Rect{600, 1300, 1000, 500}, Black, 0, std::nullopt});
    p.items.push_back(BoxItem{Rect{1700, 1300, 1000, 500}, Color::rgb(1, 2, 3), 20, Color::rgb(255, 255, 0)});
    // Three pixels across, two down, three bytes each: 3 * 2 * 3 = 18 bytes. A row of nine bytes
    // is padded in a metafile, and reading must drop that padding again.
    p.items.push_back(ImageItem{Rect{3000, 3000, 1000, 700}, 3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
    p.items.push_back(TextItem{500, 6000, "after the image", arial, Align::Left, 0});
    return p;
}

TEST(Metafile, PageReadsBackAsWritten)
{
    const PageMetafile page = samplePage();
    const std::vector<std::uint8_t> bytes = encodeMetafile(page);
    const std::optional<PageMetafile> back = decodeMetafile(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 8500);
    EXPECT_EQ(back->height, 11000);
    ASSERT_EQ(back->items.size(), page.items.size());
    for (std::size_t i = 0; i < page.items.size(); ++i)
        EXPECT_TRUE(back->items[i] == page.items[i]) << "item " << i;

    // Odd sizes (A4, landscape) survive the conversion to metafile units.
    for (auto [w, h] : {std::pair{8268, 11693}, std::pair{11000, 8500}, std::pair{14000, 8500}}) {
        // At 1440 units to the inch, a width of 8268 thousandths is 11905.92 units and has to be
        // stored as a whole number. Taken as 11906, it comes back as 8268.06, which rounds to
        // 8268. The text one step inside the far corner puts its position through the same test.
        PageMetafile p;
        p.width = w, p.height = h;
        p.items.push_back(TextItem{w - 1, h - 1, "corner", Font{}, Align::Right, 0});
        const auto b = encodeMetafile(p);
        const auto r = decodeMetafile(b.data(), b.size());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->width, w);
        EXPECT_EQ(r->height, h);
        EXPECT_TRUE(r->items == p.items);
    }
}

TEST(Metafile, WritingOverALongerFileLeavesOnlyThePage)
{
    test::ScratchDir dir;
    const std::string path = dir.file("page.wmf");
    {
        // The old content is far longer than the page, so any of it left past the new end would
        // make the byte comparison below fail.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string old(200000, 'x');
        std::fwrite(old.data(), 1, old.size(), f);
        std::fclose(f);
    }
    const PageMetafile page = samplePage();
    ASSERT_TRUE(writeMetafile(page, path));
    EXPECT_EQ(test::readBytes(path), encodeMetafile(page));
    const std::optional<PageMetafile> back = readMetafile(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->items == page.items);
    // The namer's file must exist: none is created behind its back.
    EXPECT_FALSE(writeMetafile(page, dir.file("missing.wmf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.wmf")));
}

// Pages are written through one buffer that keeps the largest page's size: a smaller page after a large
// one (odd text lengths, an image row's padding) is written of its own bytes alone, as if it were alone.
TEST(Metafile, APageAfterALargerOneIsWrittenOfItsOwnBytes)
{
    test::ScratchDir dir;
    PageMetafile large = samplePage();
    for (int i = 0; i < 300; ++i)
        large.items.push_back(TextItem{500, 400 + 30 * i, std::string(std::size_t(1 + i % 40), char('a' + i % 26)), Font{},
                                       Align::Left, 0});
    // The text and each image row are three bytes long, while metafile records are measured in
    // 16-bit words, so both need filler. A filler byte left over from the large page would differ
    // from the fresh encoding.
    PageMetafile small;
    small.items.push_back(TextItem{600, 700, "odd", Font{}, Align::Right, 0});
    small.items.push_back(ImageItem{Rect{1000, 1000, 500, 500}, 1, 2, {9, 8, 7, 6, 5, 4}});
    small.items.push_back(LineItem{500, 900, 8200, 900, 0, Black});
    for (const PageMetafile* page : {&large, &small, &large, &small}) {
        const std::string path = dir.file("page.wmf");
        std::fclose(std::fopen(path.c_str(), "wb"));
        ASSERT_TRUE(writeMetafile(*page, path));
        EXPECT_EQ(test::readBytes(path), encodeMetafile(*page));
        const std::optional<PageMetafile> back = readMetafile(path);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->items == page->items);
    }
}

// A job's page files read at once come back in page order, each its own page; one damaged file fails
// the whole read rather than leaving a page out.
TEST(Metafile, ManyFilesReadBackInOrder)
{
    test::ScratchDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        PageMetafile p;
        p.items.push_back(TextItem{500, 344, "Page " + std::to_string(i + 1), Font{}, Align::Left, 0});
        paths.push_back(dir.file("p" + std::to_string(i) + ".wmf"));
        std::fclose(std::fopen(paths.back().c_str(), "wb"));
        ASSERT_TRUE(writeMetafile(p, paths.back()));
    }
    const auto pages = readMetafiles(paths);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_TRUE((*pages)[i].findText("Page " + std::to_string(i + 1))) << "page " << i + 1;

    std::FILE* f = std::fopen(paths[137].c_str(), "wb");
    std::fputs("not a page", f);
    std::fclose(f);
    EXPECT_FALSE(readMetafiles(paths));
}

// Read the file the way an outside metafile reader does: placeable header, header, records by size.
TEST(Metafile, FileFollowsThePlaceableFormat)
{
    const std::vector<std::uint8_t> b = encodeMetafile(samplePage());
    // Values are little-endian: bytes 34 12 read as 0x1234. Because at() throws past the end, a
    // file that is too short fails the test instead of being read outside its bytes.
    auto u16 = [&](std::size_t at) { return unsigned(b.at(at) | (b.at(at + 1) << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };

    EXPECT_EQ(u32(0), 0x9AC6CDD7u);
    EXPECT_EQ(u16(6), 0u);
    EXPECT_EQ(u16(8), 0u);
    EXPECT_EQ(u16(10), 12240u);  // 8.5 in
    EXPECT_EQ(u16(12), 15840u);  // 11 in
    EXPECT_EQ(u16(14), 1440u);
    unsigned sum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        sum ^= u16(i);
    EXPECT_EQ(u16(20), sum);
    EXPECT_EQ(u16(22 + 2), 9u);                          // header words
    EXPECT_EQ(u32(22 + 6) * 2, b.size() - 22);           // file size in words
    // The placeable header takes 22 bytes and the standard header 9 words, or 18 bytes, so the
    // first record starts at byte 40.
    std::size_t pos = 22 + 18;
    unsigned largest = 0;
    std::vector<unsigned> functions;
    std::vector<std::string> texts;
    while (pos < b.size()) {
        // A record opens with its size in words, the size field included, and then its function
        // number; a size of 7 moves pos on by 14 bytes.
        const unsigned words = u32(pos), fn = u16(pos + 4);
        largest = std::max(largest, words);
        functions.push_back(fn);
        if (fn == 0x0A32) {
            // With options 0, no rectangle stands between the options word and the text, so the
            // characters start at byte 14 of the record.
            const unsigned count = u16(pos + 10), options = u16(pos + 12);
            EXPECT_EQ(options, 0u);
            texts.emplace_back(reinterpret_cast<const char*>(&b[pos + 14]), count);
        }
        if (fn == 0)
            break;
        pos += words * 2;
    }
    EXPECT_EQ(pos + 6, b.size());
    EXPECT_EQ(u32(22 + 12), largest);
    ASSERT_EQ(texts.size(), 6u);
    // The literal is split after \x80 because a hex escape takes every hex digit that follows, so
    // the 5 would become part of it.
    EXPECT_EQ(texts[0], "Caf\xe9 \x80" "5 \x97 ok");  // Windows-1252
    EXPECT_EQ(texts[4], "C001234C A123456780A 9999999C");
    for (unsigned fn : {0x0103u, 0x020Bu, 0x020Cu, 0x02FBu, 0x012Du, 0x02FAu, 0x02FCu, 0x0214u, 0x0213u, 0x041Bu,
                        0x0F43u, 0x01F0u})
        EXPECT_NE(std::find(functions.begin(), functions.end(), fn), functions.end()) << std::hex << fn;
}

TEST(Metafile, DamagedFilesAreRefusedWithoutHarm)
{
    std::vector<std::uint8_t> good = encodeMetafile(samplePage());

    std::vector<std::uint8_t> badKey = good;
    badKey[0] ^= 1;
    EXPECT_FALSE(decodeMetafile(badKey.data(), badKey.size()));
    std::vector<std::uint8_t> badSum = good;
    badSum[20] ^= 1;
    EXPECT_FALSE(decodeMetafile(badSum.data(), badSum.size()));
    // Lengths from 0 up in steps of 7 all fall short of the whole file, so cuts inside headers and
    // records are both tried.
    for (std::size_t n = 0; n < good.size(); n += 7)
        EXPECT_FALSE(decodeMetafile(good.data(), n)) << n;

    // Flipped bytes past the header must never read outside the buffer (the sanitizers watch).
    std::mt19937 rng(7);
    // The fixed seed repeats the same damage on each run. Positions run from 22 to the last byte,
    // so the key and checksum still hold and do not end the decoding early. The result is ignored,
    // since changed bytes may still make a readable page.
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> b = good;
        for (int k = 0; k < 4; ++k)
            b[22 + rng() % (b.size() - 22)] = std::uint8_t(rng());
        (void)decodeMetafile(b.data(), b.size());
    }
    test::ScratchDir dir;
    EXPECT_FALSE(readMetafile(dir.file("missing.wmf")));
}

TEST(Metafile, Windows1252Conversion)
{
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    // A character that Windows-1252 lacks becomes one question mark whatever its length: the
    // emoji's four UTF-8 bytes give a single "?", as does the lone byte ff, which is not valid
    // UTF-8.
    for (const Case& c : {Case{"plain", "plain"}, Case{"\u00e9\u00ff\u00a0", "\xe9\xff\xa0"}, Case{"\u20ac\u2014\u201c\u2122", "\x80\x97\x93\x99"},
                          Case{"\u6f22 \U0001F600", "? ?"}, Case{"\xff", "?"}}) {
        EXPECT_EQ(toWindows1252(c.utf8), c.cp1252) << c.utf8;
    }
    EXPECT_EQ(fromWindows1252("\x80\xe9\x81"), "\u20ac\u00e9?");
}

} // namespace
} // namespace tespr::report
