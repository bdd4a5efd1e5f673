// Form 945-A drawn on blank paper, one half of the year a page: every day's liability of the setup's day
// lists in its cell, the month totals A to L, and on the second page the year's total, line M.
#include <array>
#include <string>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/RailroadForms.h"

namespace tespr {

namespace print945a {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

// The rectangle has width 0, since a fixed text needs no column to fit or align in. The control
// comes back by reference so that a caller can go on changing it, as the constructor does with the
// font family of "945-A".
report::Control& caption(Band& b, int x, int y, std::string text, double size = 8, bool bold = false)
{
    report::Control& c = b.text("", Rect{x, y, 0, 150}, std::move(text));
    c.font.size = size;
    c.font.bold = bold;
    return c;
}

// The "b" in the picture blanks a zero, so a day or month without liability prints as an empty
// cell. The trim removes the padding of the fixed-width picture.
std::string amount(const Decimal& v) { return trim(format(v, "@n-15.2b")); }

// Indexed by month of the year, 0 to 11, and used only to build control names such as "?JANAMT1"
// and "?MODCT1JANTOTAL".
const char* const kMonthUses[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// One half of the year: months first .. first + 5, in two blocks of three.
struct Half {
    int first;   // 0 January to June, 6 July to December
    // A copy of the caller's figures. The controls read it through this object's address, so a
    // Half must stay where it was constructed and must not be copied or moved to be printed.
    CT1Figures f;
    // First index is the month of the half, 0 to 5, second the day less 1. All cells are 0 until
    // copyDays fills them.
    std::array<std::array<RRAmount, 31>, 6> amt{};
    report::Report report{report::Paper::letter(), kRailroadFormArea};

    // Only the layout is built here. The value functions keep `this` and read the members when
    // they are called, which is why the day amounts can be filled in after construction.
    Half(const CT1Figures& figures, int firstMonth) : first(firstMonth), f(figures)
    {
        report.defaultFont = report::Font{"Arial", 8};
        Band& b = report.addBand("DETAIL", BandKind::Detail, 7400);
        const bool one = first == 0;
        if (one) {
            caption(b, 0, 0, "Form");
            report::Control& name = caption(b, 350, 0, "945-A", 18, true);
            name.font.family = "Arial Narrow";
            caption(b, 0, 300, "(Rev. September 2006)", 6);
            caption(b, 1875, 135, "Annual Record of Federal Tax Liability", 14, true);
            caption(b, 6302, 198, "OMB No. 1545-0029", 7);
            caption(b, 0, 438, "Department of the Treasury", 6);
            caption(b, 0, 531, "Internal Revenue Service", 6);
            caption(b, 2500, 479, "File with Form 945, CT-1, 944, or Form 944-SS.", 8, true);
            caption(b, 0, 667, "Name (as shown on Form 945, CT-1, 944, or Form 944-SS)", 7);
            b.text("?MODCOMPANYNAME", Rect{365, 917, 4000, 150},
                   std::function<std::string()>([this] { return clip(f.companyName.view()); }))
                .fit = true;
            caption(b, 4990, 667, "Employer identification number (EIN)", 8, true);
            b.text("?MODEMPLOYERID", Rect{5292, 917, 2000, 150},
                   std::function<std::string()>([this] { return clip(f.employerId.view()); }))
                .fit = true;
        } else {
            caption(b, 0, 156, "Form 945-A (Rev. 9-2006)", 7);
            caption(b, 6900, 156, "Page 2", 10, true);
        }
        // The first page carries the heading, so its blocks sit lower: every y of page 2 is 875
        // less than its counterpart on page 1, for example 1167 against 292. Move a block's
        // heading, rows and total together.
        static const std::array<int, 2> headY1{1167, 4156}, headY2{292, 3281};
        static const std::array<int, 2> rowY1{1344, 4333}, rowY2{469, 3458};
        static const std::array<int, 2> totalY1{4000, 7000}, totalY2{3125, 6125};
        for (int block = 0; block < 2; ++block) {
            const int headY = (one ? headY1 : headY2)[std::size_t(block)];
            const int rowY = (one ? rowY1 : rowY2)[std::size_t(block)];
            const int totalY = (one ? totalY1 : totalY2)[std::size_t(block)];
            for (int col = 0; col < 3; ++col) {
                // i indexes the cells of this page and m the figures of the whole year. On the
                // second page, block 1 and column 2 give i = 5 and m = 11, December.
                const int i = 3 * block + col;   // month of the half, 0 to 5
                const int m = first + i;         // month of the year, 0 to 11
                const int leftX = col == 0 ? (m == 0 || m == 6 ? 125 : 83) : col == 1 ? 2417 : 4885;
                const int rightX = col == 0 ? 1208 : col == 1 ? 3604 : 6188;
                caption(b, leftX, headY, std::string(ct1MonthName(m + 1)) + " Tax Liability", 9, true);
                for (int d = 1; d <= ct1DaysInMonth(m + 1); ++d) {
                    const bool left = d <= 16;
                    const int x = left ? leftX : rightX;
                    // Multiplying before dividing keeps the rows evenly spaced in whole numbers,
                    // with no rounding error adding up. Day 2 lies 166 below rowY, day 3 lies 333
                    // and day 16 lies 2500; day 17 starts again at rowY in the right-hand half.
                    const int y = rowY + (left ? d - 1 : d - 17) * 1000 / 6;
                    caption(b, x - (left ? 0 : 0), y, std::to_string(d), 7);
                    // A left-hand amount ends before the day numbers of the right-hand half begin.
                    const int width = left ? rightX - leftX - 210 : 1000;
                    // The left-hand amount ends 60 short of rightX: for January it starts at 275,
                    // is 873 wide and ends at 1148, before 1208. The function captures i and d by
                    // value because the loop variables are gone when it runs.
                    b.text(std::string("?") + kMonthUses[m] + "AMT" + std::to_string(d), Rect{x + 150, y, width, 150},
                           std::function<std::string()>([this, i, d] { return amount(amt[std::size_t(i)][std::size_t(d - 1)]); }),
                           Align::Right)
                        .fit = true;
                }
                // The letter follows the month of the year, not of the page, so July on the second
                // page is G and December is L.
                caption(b, rightX - 1100 + (col == 0 ? 0 : 0), totalY, std::string(1, char('A' + m)), 8, true);
                caption(b, rightX - 950, totalY, "Total for month", 7);
                // The total is read from monthTotal and not added up from the cells above it, so
                // the figures must have been totalled before they are handed to the print.
                b.text("?MODCT1" + std::string(kMonthUses[m]) + "TOTAL", Rect{rightX + 150, totalY, 1000, 150},
                       std::function<std::string()>([this, m] { return amount(f.monthTotal[std::size_t(m)]); }),
                       Align::Right)
                    .fit = true;
            }
        }
        if (one) {
            caption(b, 0, 7188, "Cat. No. 14733M", 7);
            caption(b, 6300, 7188, "Form 945-A (Rev. 9-2006)", 7);
        } else {
            caption(b, 0, 6458, "M", 8, true);
            caption(b, 150, 6400, "Total tax liability for the year (add lines A through L). This should equal line 4 "
                                  "on Form 945 (line 13)", 8);
            caption(b, 150, 6520, "on Form CT-1, line 9 on Form 944, or line 7 on Form 944-SS.)  .  .  .  .  .", 8);
            b.text("?MODCT1TOTALLIABILITY", Rect{6338, 6458, 1000, 150},
                   std::function<std::string()>([this] { return amount(f.totalLiability); }), Align::Right)
                .fit = true;
            caption(b, 6300, 6667, "Form 945-A (Rev. 9-2006)", 7);
        }
    }

    // Has to run before the band is printed, or every day cell stays blank. Days beyond the end of
    // a list become 0, so an empty list is harmless and gives a blank month.
    void copyDays()
    {
        // Day d of a month is its list's row d; a day the month lacks is never printed.
        for (int i = 0; i < 6; ++i) {
            const auto& list = f.days[std::size_t(first + i)];
            for (int d = 1; d <= 31; ++d)
                amt[std::size_t(i)][std::size_t(d - 1)] =
                    std::size_t(d) <= list.size() ? list[std::size_t(d - 1)].amount : RRAmount();
        }
    }
};

// The page is a local object that the controls and the callback refer to, so it has to live until
// printRailroadForm returns. Inside the callback the days are copied first and the band printed
// second.
report::FrameResult printHalf(Session& s, const CT1Figures& f, int first, const RailroadForm& form)
{
    Half page(f, first);
    return printRailroadForm(s, page.report, form, [&](report::ReportFrame& frame) {
        page.copyDays();
        frame.print("DETAIL");
    });
}

} // namespace print945a

report::FrameResult Print945A1(Session& s, const CT1Figures& f)
{
    return print945a::printHalf(s, f, 0, {"Print945A1", "Form 945_1.pdf", {}, "Form 945-A"});
}

// Starting at 6 takes July to December from the day and month arrays. It also selects the page 2
// layout, the only one with line M.
report::FrameResult Print945A2(Session& s, const CT1Figures& f)
{
    return print945a::printHalf(s, f, 6, {"Print945A2", "Form 945_2.pdf", {}, "Form 945-A"});
}

} // namespace tespr
