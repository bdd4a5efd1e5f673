/*
 * Builds small reports with known geometry, runs them through ReportRun, then reads the page files
 * back and checks where each item landed. A test first adds bands and controls to a Report, then
 * prints bands in order, and only after finish() reads the pages, since an open page has no file
 * yet. Expected positions are written as sums: the corner of the page area, the band's place on
 * the page, and the control's place in the band. Controls built from lambdas read test locals when
 * the band prints, so changing the local between prints changes the text. The last tests cover
 * turning the paper and runs that fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "tests/platform/report/TestFiles.h"

namespace tespr::report {
namespace {

// Corner x 500, y 344, then width 7700 and height 10500. A control at x 100 in a full-width band
// is therefore expected at 600 on the page.
constexpr Rect Area{500, 344, 7700, 10500};

// Page files in a scratch folder, named by page number.
struct Pages {
    // The page files live in here, so a Pages object has to stay alive until its pages have been
    // read back.
    test::ScratchDir dir;
    // The returned function keeps a pointer to this object. Declare Pages before the ReportRun
    // that uses the namer, and do not move or copy it in between.
    PageNamer namer()
    {
        return [this](int page) {
            const std::string path = dir.file("page" + std::to_string(page) + ".wmf");
            std::fclose(std::fopen(path.c_str(), "wb"));
            return path;
        };
    }
};

// Call only after finish(), when each page has its file name. A page that cannot be read is
// reported and left out, so the page count checked by the caller then falls short as well.
std::vector<PageMetafile> readAll(const ReportRun& run)
{
    std::vector<PageMetafile> out;
    for (const std::string& f : run.pageFiles()) {
        auto p = readMetafile(f);
        EXPECT_TRUE(p) << f;
        if (p)
            out.push_back(std::move(*p));
    }
    return out;
}

// Header and footer leave 9600 for details, and 9600 / 250 is 38.4, so a part row moves to the
// next page. 90 rows split as 38, 38 and 14, which gives three pages.
TEST(ReportRun, BandsFlowOverPagesWithHeaderFooterAndPageCount)
{
    Report r(Paper::letter(), Area);
    Band& header = r.addBand("HEADER", BandKind::PageHeader, 600);
    header.text("title", {0, 0, 4000, 200}, "Timesheet Proof Listing");
    // The callback gets the page number and the page count. The count is known only when the run
    // ends, so text like this cannot be settled while pages are still being added.
    header.pageText("pages", {5700, 0, 2000, 200}, [](int n, int m) { return "Page " + std::to_string(n) + " of " + std::to_string(m); },
                    Align::Right);
    Band& footer = r.addBand("FOOTER", BandKind::PageFooter, 300);
    footer.text("msg", {0, 100, 3000, 200}, "Footer message");
    // Declared outside the loop because the detail control's lambda captures it by reference and
    // reads it at each print.
    int row = 0;
    Band& detail = r.addBand("DETAIL", BandKind::Detail, 250);
    detail.text("row", {100, 0, 3000, 200}, [&] { return "Row " + std::to_string(row); });

    Pages files;
    ReportRun run(r, files.namer());
    for (row = 1; row <= 90; ++row)
        run.print("DETAIL");
    ASSERT_TRUE(run.finish());

    // 10500 - 600 - 300 leaves room for 38 rows a page.
    const std::vector<PageMetafile> pages = readAll(run);
    ASSERT_EQ(pages.size(), 3u);
    struct Where {
        std::size_t page;
        const char* text;
        int x, y;
    };
    // Details start under the header at 344 + 600 = 944. Row 90 is the 14th row of the third page,
    // hence 13 steps of 250. The right-aligned page text is held by its right edge: 500 + 5700 +
    // 2000 = 8200.
    for (const Where& w : {Where{0, "Row 1", 600, 944}, Where{0, "Row 38", 600, 944 + 37 * 250}, Where{1, "Row 39", 600, 944},
                           Where{2, "Row 90", 600, 944 + 13 * 250}, Where{0, "Timesheet Proof Listing", 500, 344},
                           Where{1, "Page 2 of 3", 8200, 344}, Where{2, "Page 3 of 3", 8200, 344},
                           Where{2, "Footer message", 500, 344 + 10500 - 300 + 100}}) {
        // The pointer refers into the page vector, so that vector must outlive the checks.
        const TextItem* t = pages[w.page].findText(w.text);
        ASSERT_TRUE(t) << w.text;
        EXPECT_EQ(t->x, w.x) << w.text;
        EXPECT_EQ(t->y, w.y) << w.text;
    }
    EXPECT_FALSE(pages[0].findText("Row 39"));
    EXPECT_EQ(pages[1].findText("Page 2 of 3")->align, Align::Right);
    // A control that sets no font must come back from the file equal to a default Font, so the
    // round trip may not lose or alter any font field.
    EXPECT_EQ(pages[0].findText("Row 1")->font, Font{});
}

// A page number alone needs no page count: each page is written when it ends, not held to the end of a
// long run, and still carries its number where the count would have put it.
TEST(ReportRun, APageNumberAloneWritesEachPageWhenItEnds)
{
    // No header here: 10500 - 300 leaves 10200, room for 40 rows of 250. The 45 rows fill one page
    // and put 5 on the second.
    Report r(Paper::letter(), Area);
    Band& footer = r.addBand("FOOTER", BandKind::PageFooter, 300);
    footer.pageNumberText("page", {5700, 100, 2000, 200}, [](int n) { return "Page " + std::to_string(n); },
                          Align::Right);
    Band& detail = r.addBand("DETAIL", BandKind::Detail, 250);
    detail.text("row", {100, 0, 3000, 200}, std::string("Row"));

    Pages files;
    ReportRun run(r, files.namer());
    for (int row = 1; row <= 45; ++row)
        run.print("DETAIL");
    // The second page is open; the first is on file already.
    ASSERT_EQ(run.pageFiles().size(), 2u);
    ASSERT_FALSE(run.pageFiles()[0].empty());
    EXPECT_TRUE(run.pageFiles()[1].empty());
    ASSERT_TRUE(run.finish());

    const std::vector<PageMetafile> pages = readAll(run);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TextItem* t = pages[i].findText("Page " + std::to_string(i + 1));
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(t->x, 8200);
        EXPECT_EQ(t->y, 344 + 10500 - 300 + 100);
    }
}

// Follows one cursor through five pages: labels, a total and a fixed band on the first, then one
// page each for the second total, the second bullet, the group and the last total.
TEST(ReportRun, NarrowBandsPrintSideBySideAndFixedBandsKeepTheirPlace)
{
    Report r(Paper::letter(), Area);
    int n = 0;
    Band& label = r.addBand("LABEL", BandKind::Detail, 1000);
    // Three labels of 2500 fit across the 7700 of the area (7500) and a fourth does not, so Label
    // 4 starts a second row 1000 lower.
    label.width = 2500;
    label.text("name", {50, 50, 2400, 200}, [&] { return "Label " + std::to_string(n); });
    Band& total = r.addBand("TOTAL", BandKind::Detail, 300);
    total.text("t", {0, 0, 2000, 200}, "Total");
    Band& bullet = r.addBand("BULLET", BandKind::Detail, 500);
    bullet.text("b", {0, 0, 2000, 200}, "Bullet");

    Pages files;
    ReportRun run(r, files.namer());
    for (n = 1; n <= 4; ++n)
        run.print(label);
    // A full-width band cannot stand beside the lone fourth label, so it starts below both label
    // rows, at 2000.
    run.print(total);
    // 10000 + 500 ends exactly at the area height of 10500, which still counts as fitting.
    run.printAt(bullet, 10000);
    run.print(total);         // below the fixed band: no room left, so a new page
    run.printAt(bullet, 200);  // already past that place: next page
    // Bands may be added while a run is under way; the run prints this one although it did not
    // exist when the run was made.
    Band& group = r.addBand("GROUP", BandKind::GroupHeader, 300);
    group.text("g", {0, 0, 2000, 200}, "Group");
    group.pageBefore = true;
    run.print(group);          // a page of its own
    run.newPage();
    run.newPage();             // no empty page in between
    run.print(total);
    ASSERT_TRUE(run.finish());
    const auto pages = readAll(run);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(pages[3].findText("Group"));
    EXPECT_FALSE(pages[3].findText("Total"));
    EXPECT_TRUE(pages[4].findText("Total"));
    // Gives -1, -1 for a text that is not on the page, so a missing item shows up as a failed
    // comparison and not as a null pointer.
    auto at = [&](std::size_t p, const char* text) {
        const TextItem* t = pages[p].findText(text);
        return t ? std::pair{t->x, t->y} : std::pair{-1, -1};
    };
    EXPECT_EQ(at(0, "Label 1"), std::pair(550, 394));
    EXPECT_EQ(at(0, "Label 3"), std::pair(550 + 5000, 394));
    EXPECT_EQ(at(0, "Label 4"), std::pair(550, 1394));
    EXPECT_EQ(at(0, "Total"), std::pair(500, 344 + 2000));
    EXPECT_EQ(at(0, "Bullet"), std::pair(500, 344 + 10000));
    EXPECT_EQ(at(1, "Total"), std::pair(500, 344));
    EXPECT_EQ(at(2, "Bullet"), std::pair(500, 344 + 200));
}

// A page form of fixed content draws the same on each page, and what the report changes in it between
// pages shows from the next page on.
TEST(ReportRun, AFixedPageFormShowsItsChangesOnLaterPages)
{
    Report r(Paper::letter(), Area);
    Band& form = r.addBand("FORM", BandKind::PageForm, 10500);
    Control& caption = form.text("caption", {0, 0, 3000, 200}, "FIRST CAPTION");
    Control& rule = form.line(0, 300, 7700, 300);
    Control& fitted = form.text("fitted", {0, 400, 600, 400}, "A caption far too long for its narrow box", Align::Center);
    fitted.fit = true;
    // A detail of 10000 in an area of 10500 allows one per page, so each print below opens a new
    // page.
    Band& detail = r.addBand("DETAIL", BandKind::Detail, 10000);
    detail.text("row", {100, 1000, 3000, 200}, "Row");

    Pages files;
    ReportRun run(r, files.namer());
    run.print(detail);
    run.print(detail);
    // The second page is still open here, yet it must keep the old caption: the form is drawn when
    // a page starts, and the third print is the first to see the change.
    caption.text = "SECOND CAPTION";
    rule.hidden = true;
    run.print(detail);
    caption.rect.x = 1000;
    run.print(detail);
    ASSERT_TRUE(run.finish());
    const auto pages = readAll(run);
    ASSERT_EQ(pages.size(), 4u);
    // Comparing all items, fitted caption included, catches any drift between the first drawing of
    // the form and its repeat on the next page.
    EXPECT_TRUE(pages[1].items == pages[0].items);
    EXPECT_TRUE(pages[0].findText("FIRST CAPTION"));
    auto lines = [](const PageMetafile& p) {
        return std::count_if(p.items.begin(), p.items.end(), [](const PageItem& i) { return std::holds_alternative<LineItem>(i); });
    };
    EXPECT_EQ(lines(pages[0]), 1);
    const TextItem* second = pages[2].findText("SECOND CAPTION");
    ASSERT_TRUE(second);
    EXPECT_FALSE(pages[2].findText("FIRST CAPTION"));
    EXPECT_EQ(lines(pages[2]), 0);
    const TextItem* moved = pages[3].findText("SECOND CAPTION");
    ASSERT_TRUE(moved);
    // The control's rectangle was moved from x 0 to 1000 before the fourth print. Measuring
    // against the third page leaves the centring or area offset out of the sum.
    EXPECT_EQ(moved->x, second->x + 1000);
    // The fitted caption is set smaller (or wrapped) alike on every page.
    auto fittedItems = [](const PageMetafile& p) {
        // The fitted caption may come out as one small line or as several pieces, so it is picked
        // by exclusion. Its own text has "caption" in lower case only, so the search for "CAPTION"
        // does not drop it.
        std::vector<TextItem> out;
        for (const PageItem& i : p.items)
            if (const auto* t = std::get_if<TextItem>(&i); t && t->text != "Row" && t->text.find("CAPTION") == std::string::npos)
                out.push_back(*t);
        return out;
    };
    EXPECT_FALSE(fittedItems(pages[0]).empty());
    for (const auto& p : pages)
        EXPECT_TRUE(fittedItems(p) == fittedItems(pages[0]));
}

// Left text is held at its left edge (500 + 100), right text at its right edge (500 + 100 + 1000),
// and centred text at the middle of the box (500 + 100 + 500).
TEST(ReportRun, AlignmentsPlaceTheReferencePoint)
{
    Report r(Paper::letter(), Area);
    Band& b = r.addBand("D", BandKind::Detail, 800);
    std::string amount;
    b.text("left", {100, 0, 1000, 200}, "L");
    b.text("right", {100, 200, 1000, 200}, "R", Align::Right);
    b.text("centre", {100, 400, 1000, 200}, "C", Align::Center);
    b.text("amount", {2000, 600, 1500, 200}, [&] { return amount; }, Align::Decimal);
    Pages files;
    ReportRun run(r, files.namer());
    // Printed once while amount is still empty; the five amounts follow in bands of their own. Six
    // bands of 800 take 4800, so everything stays on one page.
    run.print(b);
    std::vector<int> points;
    for (const char* a : {"12.50", "1234.5", "7", "(3.25)", "1,000.00-"}) {
        amount = a;
        run.print(b);
    }
    ASSERT_TRUE(run.finish());
    const PageMetafile p = readAll(run).at(0);
    EXPECT_EQ(p.findText("L")->x, 600);
    EXPECT_EQ(p.findText("R")->x, 1600);
    EXPECT_EQ(p.findText("C")->x, 1100);
    for (const char* a : {"12.50", "1234.5", "7", "(3.25)", "1,000.00-"}) {
        const TextItem* t = p.findText(a);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->align, Align::Right);
        const std::string s = a;
        const auto dot = s.find('.');
        // Taking off the width from the dot onwards gives the x of the decimal point. "7" has no
        // dot, so its right edge is itself the point, and the closing sign in "(3.25)" counts as
        // part of the tail.
        points.push_back(t->x - (dot == std::string::npos ? 0 : textWidth(t->font, s.substr(dot))));
    }
    for (int x : points)
        EXPECT_EQ(x, points[0]);
    // Two decimals without a sign end exactly at the right edge of the box, which fixes where the
    // decimal column stands.
    EXPECT_EQ(p.findText("12.50")->x, 500 + 2000 + 1500);
}

TEST(ReportRun, MultiLineTextWrapsInItsBox)
{
    Report r(Paper::letter(), Area);
    const std::string words = "The quick brown fox jumps over the lazy dog while the payroll clerk checks every stub twice "
                              "before the run is posted to the ledger";
    Band& b = r.addBand("D", BandKind::Detail, 1000);
    const int lh = lineHeight(r.defaultFont);
    // A height of three lines cuts the text after the third line, while the height of 0 in the
    // next control sets no limit and lets all lines print.
    b.multiLine("memo", {0, 0, 1500, 3 * lh}, [&] { return words; });
    b.multiLine("all", {3000, 0, 1500, 0}, [&] { return words; });
    Pages files;
    ReportRun run(r, files.namer());
    run.print(b);
    ASSERT_TRUE(run.finish());
    std::vector<const TextItem*> boxed, all;
    const PageMetafile page = readAll(run).at(0);
    for (const TextItem* t : page.texts())
        (t->x == 500 ? boxed : all).push_back(t);
    ASSERT_EQ(boxed.size(), 3u);
    ASSERT_GT(all.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_LE(textWidth(r.defaultFont, all[i]->text), 1500);
        EXPECT_EQ(all[i]->y, 344 + int(i) * lh);
        joined += (i ? " " : "") + all[i]->text;
    }
    // A wrap takes the place of exactly one space, so joining the lines with single spaces must
    // give back the source text.
    EXPECT_EQ(joined, words);
    // The last line that fits is the same as in the unlimited box: cutting drops later lines and
    // does not change the ones kept.
    EXPECT_EQ(boxed[2]->text, all[2]->text);
}

TEST(ReportRun, RunTimeChangesAndUserFont)
{
    Report r(Paper::letter(), Area);
    Band& b = r.addBand("D", BandKind::Detail, 300);
    Control& label = b.text("label", {0, 0, 2000, 200}, "Soc Sec");
    b.text("hidden", {2000, 0, 2000, 200}, "Secret").hidden = true;
    Control& big = b.text("big", {4000, 0, 2000, 200}, "Big");
    big.font.size = 12;
    b.checkBox("box", {6000, 0, 150, 150}, [] { return true; });

    // A user's font: the family everywhere, the size only where the control has the default 8.
    for (Band* band : r.bands())
        for (Control& c : band->controls()) {
            c.font.family = "Courier New";
            if (c.font.size == 8)
                c.font.size = 9;
        }
    Pages files;
    ReportRun run(r, files.namer());
    run.print(b);
    label.text = "RR Tax";
    // The height takes effect from the next print. The bands start at 0, 300 and 1300, so the
    // changed label appears at 344 + 300 = 644 and 344 + 1300 = 1644.
    b.height = 1000;
    run.print(b);
    run.print(b);
    ASSERT_TRUE(run.finish());
    const auto pages = readAll(run);
    ASSERT_EQ(pages.size(), 1u);
    const PageMetafile& p = pages[0];
    EXPECT_EQ(p.findText("Soc Sec")->font, (Font{"Courier New", 9}));
    EXPECT_EQ(p.findText("Big")->font.size, 12);
    EXPECT_FALSE(p.findText("Secret"));
    std::vector<int> ys;
    for (const TextItem* t : p.texts())
        if (t->text == "RR Tax")
            ys.push_back(t->y);
    EXPECT_EQ(ys, (std::vector<int>{644, 1644}));
    int boxes = 0, lines = 0;
    for (const PageItem& i : p.items)
        boxes += std::holds_alternative<BoxItem>(i), lines += std::holds_alternative<LineItem>(i);
    // One box for each of the three prints, and two lines for each cross.
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(lines, 6);  // a checked box shows a cross
}

TEST(ReportRun, LandscapeTurnsPaperAndPageArea)
{
    Report r(Paper::letter(), Area);
    r.setLandscape(true);
    EXPECT_EQ(r.paper(), (Paper{11000, 8500}));
    // The area turns with the paper by swapping x with y and width with height, so 500, 344, 7700,
    // 10500 becomes 344, 500, 10500, 7700.
    EXPECT_EQ(r.pageArea(), (Rect{344, 500, 10500, 7700}));
    Band& b = r.addBand("D", BandKind::Detail, 250);
    b.background = Color::rgb(234, 234, 234);
    b.text("t", {0, 0, 1000, 200}, "Wide");
    Pages files;
    ReportRun run(r, files.namer());
    for (int i = 0; i < 31; ++i)  // 7700 / 250 = 30 rows a page
        run.print(b);
    ASSERT_TRUE(run.finish());
    const auto pages = readAll(run);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].width, 11000);
    EXPECT_EQ(pages[0].height, 8500);
    // The background has to be the first item, before the band's text, or it would cover that
    // text. std::get throws if another kind of item comes first.
    const auto& bg = std::get<BoxItem>(pages[1].items[0]);
    EXPECT_EQ(bg.rect, (Rect{344, 500, 10500, 250}));
    EXPECT_EQ(bg.fill, Color::rgb(234, 234, 234));
    EXPECT_FALSE(bg.pen);
    r.setLandscape(false);
    EXPECT_EQ(r.pageArea(), Area);
}

// The turn of a portrait layout: the page area keeps its corner and trades height for width, controls move
// and widen by 1.3, a narrow rule keeps its width, and a second turn changes nothing.
TEST(ReportRun, TurnToLandscapeSpreadsAPortraitLayout)
{
    Report r(Paper::letter(), Area);
    Band& b = r.addBand("D", BandKind::Detail, 250);
    auto& wide = b.text("wide", {1000, 20, 2000, 200}, "Wide");
    auto& rule = b.line(3000, 0, 3010, 240);
    auto& eleven = b.text("eleven", {0, 0, 11, 200}, ".");
    turnToLandscape(r);
    EXPECT_EQ(r.paper(), (Paper{11000, 8500}));
    // The area gives up 2500, the difference between the sides of the paper: 7700 + 2500 = 10200
    // wide and 10500 - 2500 = 8000 high.
    EXPECT_EQ(r.pageArea(), (Rect{500, 344, 10200, 8000}));
    EXPECT_EQ(wide.rect, (Rect{1300, 20, 2600, 200}));
    EXPECT_EQ(rule.rect.x, 3900);
    // A width of 10 is still kept as a rule, while 11 already widens: 11 * 1.3 = 14.3, stored as
    // 14.
    EXPECT_EQ(rule.rect.width, 10);
    EXPECT_EQ(eleven.rect.width, 14);
    turnToLandscape(r);
    EXPECT_EQ(wide.rect.x, 1300);
}

TEST(ReportRun, PageFileThatCannotBeMadeFailsTheRun)
{
    Report r(Paper::letter(), Area);
    r.addBand("D", BandKind::Detail, 250).text("t", {0, 0, 100, 100}, "x");
    // An empty name stands for a page file that could not be made. print() does not report it; the
    // failure comes out in the result of finish().
    ReportRun run(r, [](int) { return std::string(); });
    run.print("D");
    EXPECT_FALSE(run.finish());
    // An unknown band name is a mistake in the calling code, so it throws and is not folded into
    // the result of the run.
    EXPECT_THROW(run.print("NOSUCHBAND"), std::logic_error);
}

} // namespace
} // namespace tespr::report
