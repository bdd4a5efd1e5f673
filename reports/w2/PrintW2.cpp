// The single-wide W-2: two forms a letter page, values on the user's single-wide stock, or two Copy A
// forms drawn on blank paper with the values in them; the print height moves the stock's forms down.
// The drawn page starts a quarter inch down, so that its first captions stay inside the printable area.
#include "platform/session/Session.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2LayoutCopy.h"
#include "reports/w2/W2LayoutFrame.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::w2layout {

namespace singlewide {

constexpr int kCopyA = 5060;    // the drawn page's second form, below the first

// The Copy A page's wording around one drawn form whose boxes start at `y`.
void copyAWording(Band& b, int y, const CopyStyle& style, const Str<4>& year)
{
    drawCopy(b, 0, y, 7500, style);
    const int foot = y + copyHeight(style) + 40;
    words(b, 0, foot + 20, "Form", 7);
    words(b, 300, foot - 20, "W-2", 16, true);
    words(b, 1000, foot + 20, "Wage and Tax Statement", 10, true);
    b.text("?MODTAXYEAR", Rect{3300, foot - 20, 800, 300},
           std::function<std::string()>([&year] { return text(year); })).font = report::Font{"Arial", 16, true};
    words(b, 4500, foot, "Department of the Treasury -- Internal Revenue Service", 6.5);
    words(b, 4500, foot + 130, "For Privacy Act and Paperwork Reduction", 6.5);
    words(b, 4500, foot + 240, "Act Notice, see the separate instructions.", 6.5);
    words(b, 0, foot + 330, "Copy A For Social Security Administration --", 7, true);
    words(b, 2600, foot + 330, "Send this entire", 7);
    words(b, 0, foot + 450, "page with Form W-3 to the Social Security Administration;", 7);
    words(b, 3500, foot + 450, "photocopies are not acceptable.", 7);
    words(b, 6600, foot + 450, "0000/1234", 7);
    for (int x = 0; x < 7500; x += 150)
        b.line(x, foot + 620, x + 80, foot + 620);
}

void print(Session& s)
{
    w2::W2Data& m = w2::w2Data(s);
    const bool drawn = m.PREFORMATTED == 1;
    w2::W2Entry shown;
    const CopyStyle style{};

    report::Report r(report::Paper::letter(), drawn ? Rect{500, 250, 7500, 10750} : Rect{500, 0, 7500, 11000});
    r.defaultFont = report::Font{"Arial", 8};
    Band& detail = r.addBand("DETAILBAND", BandKind::Detail, 5000);
    placeCopy(detail, 0, 0, 7500, style, shown);
    Band& preformatted = r.addBand("PREFORMATTEDDETAIL", BandKind::Detail, 5052);
    placeCopy(preformatted, 0, 0, 7500, style, shown);
    // The Copy A page: shown only on blank paper.
    Band& form = r.addBand("PAGEFORM", BandKind::PageForm, 10800);
    copyAWording(form, 0, style, m.TAXYEAR);
    words(form, 1800, kCopyA - 330, "Do Not Cut, Fold, or Staple Forms on This Page", 8, true);
    copyAWording(form, kCopyA, style, m.TAXYEAR);
    for (Control& c : form.controls())
        c.hidden = !drawn;
    Band& space = w2layout::space(r, "SPACE", 125);
    Band& halfSpace = w2layout::space(r, "HALFSPACE", 63);
    Band& halfInch = w2layout::space(r, "HALFINCHSPACE", 500);
    halfInch.box(Rect{115, 188, 20, 20}, report::Black);

    runLayout(s, r, "PrintW2", [&](report::ReportFrame& f, const PRLIMITS& d) {
        const Height height = printHeight(d);
        const bool mask = masksSsn(d, m.COPYKIND.view(), true);
        eachForm(f, m, mask, shown, [&](int n) {
            if (drawn) {
                // Two bands fill the page under its two drawn forms; the third starts the next page.
                f.print(preformatted);
                return;
            }
            if (height != Height::Highest && n % 2 == 0) {
                if (n > 0)
                    f.newPage();
                switch (height) {
                case Height::Higher: f.print(halfSpace); break;
                case Height::Normal: f.print(space); break;
                case Height::Lower:
                    f.print(space);
                    f.print(halfSpace);
                    break;
                case Height::Lowest:
                    f.print(space);
                    f.print(space);
                    break;
                default: break;
                }
            }
            f.print(detail);
            if (n % 2 == 0)
                f.print(halfInch);
        });
    });
}

} // namespace singlewide

} // namespace tespr::w2layout

namespace tespr {

void PrintW2(Session& s) { w2layout::singlewide::print(s); }

} // namespace tespr
