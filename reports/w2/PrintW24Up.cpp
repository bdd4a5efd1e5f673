// The employees' W-2 on blank paper in four horizontal strips (Copy B, Copy C, Copy 2, Copy 2): each
// strip is a whole form drawn with its values, printed four times per entry, one page per entry; the page
// form adds each strip's copy caption.
#include "platform/session/Session.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2LayoutCopy.h"
#include "reports/w2/W2LayoutFrame.h"
#include "reports/w2/W2Figures.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::w2layout {

namespace horizontal {
using E = w2::W2Entry;

constexpr int kStrip = 2750;
// Each strip's contents start a quarter inch below its top and end above the next strip's, so that the
// first and the last strip of a page keep inside the printable area.
constexpr int kR = 220;                                        // one row of boxes
constexpr int kX1 = 250, kX2 = 3050, kX3 = 4750, kX4 = 6500, kX5 = 8250;   // the four columns

// The strip: the form's rules and captions and the values of `e`.
void strip(Band& b, const E& entry, const Str<4>& year)
{
    const E* e = &entry;
    auto t = [e](auto f) { return std::function<std::string()>([e, f] { return text(e->*f); }); };
    auto m = [e](const Decimal E::*f) { return std::function<std::string()>([e, f] { return amount(e->*f); }); };
    auto box = [&](Rect r, std::string_view caption, std::string name, std::function<std::string()> src, bool right = false) {
        boxed(b, r, caption, true, std::move(name), std::move(src), right ? Align::Right : Align::Left);
    };
    auto lines = [&](Rect r, std::string_view caption, std::string name, std::vector<std::function<std::string()>> rows) {
        cell(b, r, caption, true);
        for (std::size_t i = 0; i < rows.size(); ++i)
            value(b, name + std::to_string(i + 1), Rect{r.x + 30, r.y + 110 + int(i) * 115, r.width - 60, 115},
                  std::move(rows[i]), Align::Left, 6.5);
    };
    auto row = [](int i) { return 260 + i * kR; };

    // First column: the title with the year, box c, boxes e and f.
    words(b, kX1, 280, "Form", 6);
    words(b, kX1 + 250, 260, "W-2 Wage and Tax Statement", 8, true);
    b.text("?MODTAXYEAR", Rect{kX1 + 2100, 250, 500, 200},
           std::function<std::string()>([&year] { return text(year); })).font = report::Font{"Arial", 10, true};
    words(b, kX1 + 250, 420, "Dept. of the Treasury - IRS", 5.5);
    lines(Rect{kX1, 560, kX2 - kX1, 650}, "c  Employer's name, address and ZIP code", "?W2COMPANY",
          {t(&E::W2COMPANYNAME), t(&E::W2COMPANYONE), t(&E::W2COMPANYTWO), t(&E::W2COMPANYTHREE)});
    lines(Rect{kX1, 1210, kX2 - kX1, 590}, "e  Employee's name, address and ZIP code", "?W2EMPLOYEE",
          {t(&E::W2FULLNAME), t(&E::W2LINEONE), t(&E::W2LINETWO), t(&E::W2LINETHREE)});

    // Second column: 7 to 10, box 13, b and a.
    const int w2 = kX3 - kX2;
    box(Rect{kX2, row(0), w2, kR}, "7  Social security tips", "?W2BOX7", m(&E::W2BOX7), true);
    box(Rect{kX2, row(1), w2, kR}, "8  Allocated tips", "?W2BOX8", m(&E::W2BOX8), true);
    box(Rect{kX2, row(2), w2, kR}, "9  Verification code", "", nullptr);
    box(Rect{kX2, row(3), w2, kR}, "10  Dependent care benefits", "?W2BOX10", m(&E::W2BOX10), true);
    const char* marks[] = {"Statutory employee", "Retirement plan", "Third-party Sick pay"};
    const Str<1> E::*markOf[] = {&E::W2BOX13A, &E::W2BOX13B, &E::W2BOX13C};
    for (int i = 0; i < 3; ++i) {
        const Rect r{kX2 + i * w2 / 3, row(4), w2 / 3, kR};
        cell(b, r, i == 0 ? std::string("13 ") + marks[i] : marks[i], true);
        value(b, std::string("?W2BOX13") + char('A' + i), Rect{r.x + r.width / 2 - 80, r.y + 90, 160, 130},
              t(markOf[i]), Align::Center, 7);
    }
    box(Rect{kX2, row(5), w2, kR}, "b  Employer identification number (EIN)", "?W2FEDTAXID", t(&E::W2FEDTAXID));
    box(Rect{kX2, row(6), w2, kR}, "a  Employee's social security no.", "?W2SSN", t(&E::W2SSN));

    // Third column: 1, 3, 5, 11 and box 14.
    const int w3 = kX4 - kX3;
    box(Rect{kX3, row(0), w3, kR}, "1  Wages, tips, other comp.", "?W2BOX1", m(&E::W2BOX1), true);
    box(Rect{kX3, row(1), w3, kR}, "3  Social security wages", "?W2BOX3", m(&E::W2BOX3), true);
    box(Rect{kX3, row(2), w3, kR}, "5  Medicare wages and tips", "?W2BOX5", m(&E::W2BOX5), true);
    box(Rect{kX3, row(3), w3, kR}, "11  Nonqualified plans", "?W2BOX11", m(&E::W2BOX11), true);
    const Rect other{kX3, row(4), w3, 3 * kR};
    cell(b, other, "14  Other", true);
    compactBox14(b, other, entry, 100, 140);

    // Fourth column: 2, 4, 6 and box 12.
    const int w4 = kX5 - kX4;
    box(Rect{kX4, row(0), w4, kR}, "2  Federal income tax withheld", "?W2BOX2", m(&E::W2BOX2), true);
    box(Rect{kX4, row(1), w4, kR}, "4  Social security tax withheld", "?W2BOX4", m(&E::W2BOX4), true);
    box(Rect{kX4, row(2), w4, kR}, "6  Medicare tax withheld", "?W2BOX6", m(&E::W2BOX6), true);
    for (int i = 0; i < 4; ++i) {
        const Rect r{kX4, row(3 + i), w4, kR};
        compactBox12(b, r, i, "12a  See instructions for box 12", nullptr, 90);
        compactBox12(b, r, i, "", e, 90);
    }

    // The two state and local lines across the foot.
    struct Col {
        int x1, x2;
        const char* caption;
    };
    const Col cols[] = {{kX1, 650, "15  State"},           {650, 2250, "Employer's state ID number"},
                        {2250, 3450, "16  State wages, tips, etc."}, {3450, 4550, "17  State income tax"},
                        {4550, 5750, "18  Local wages, tips, etc."}, {5750, 6850, "19  Local income tax"},
                        {6850, kX5, "20  Locality name"}};
    for (int line = 0; line < 2; ++line) {
        const bool B = line == 1;
        const std::string sfx = B ? "B" : "";
        const int y = B ? 2100 : 1830;
        const int h = B ? 230 : 270;
        std::function<std::string()> src[] = {
            t(B ? &E::W2BOX15STATEB : &E::W2BOX15STATE), t(B ? &E::W2BOX15IDB : &E::W2BOX15ID),
            m(B ? &E::W2BOX16B : &E::W2BOX16),          m(B ? &E::W2BOX17B : &E::W2BOX17),
            m(B ? &E::W2BOX18B : &E::W2BOX18),          m(B ? &E::W2BOX19B : &E::W2BOX19),
            t(B ? &E::W2BOX20B : &E::W2BOX20)};
        const char* names[] = {"?W2BOX15STATE", "?W2BOX15ID", "?W2BOX16", "?W2BOX17", "?W2BOX18", "?W2BOX19", "?W2BOX20"};
        for (int i = 0; i < 7; ++i) {
            const Rect r{cols[i].x1, y, cols[i].x2 - cols[i].x1, h};
            const bool amountCell = i >= 2 && i <= 5;
            cell(b, r, B ? "" : cols[i].caption, true);
            value(b, names[i] + sfx, Rect{r.x + 30, r.y + h - 150, r.width - 60, 130}, src[i],
                  amountCell ? Align::Right : Align::Left, 7);
        }
    }
}

void print(Session& s)
{
    w2::W2Data& m = w2::w2Data(s);
    w2::W2Entry shown;

    report::Report r(report::Paper::letter(), Rect{0, 0, 8500, 11000});
    r.defaultFont = report::Font{"Arial", 7};
    Band& detail = r.addBand("DETAILBAND", BandKind::Detail, kStrip);
    strip(detail, shown, m.TAXYEAR);
    Band& form = r.addBand("PAGEFORM", BandKind::PageForm, 4 * kStrip);
    const char* copies[] = {"Copy B To Be Filed With Employee's FEDERAL Tax Return",
                            "Copy C For EMPLOYEE'S RECORDS (See Notice to Employee on back of Copy B)",
                            "Copy 2 To Be Filed With Employee's State, City, or Local Income Tax Return",
                            "Copy 2 To Be Filed With Employee's State, City, or Local Income Tax Return"};
    for (int i = 0; i < 4; ++i) {
        const int foot = i * kStrip + 2370;
        words(form, kX1, foot, "OMB No. 1545-0008", 6);
        words(form, kX1 + 1300, foot, copies[i], 6.5, true);
        if (i == 0)
            words(form, kX1 + 1300, foot + 120, "This information is being furnished to the Internal Revenue Service.", 5.5);
        if (i < 2)
            words(form, kX1, foot + 240, "Visit the IRS website at www.irs.gov/efile to file your federal tax return electronically.", 5.5);
    }

    printFourCopies(s, r, "PrintW24Up", detail, shown);
}

} // namespace horizontal

} // namespace tespr::w2layout

namespace tespr {

void PrintW24Up(Session& s) { w2layout::horizontal::print(s); }

} // namespace tespr
