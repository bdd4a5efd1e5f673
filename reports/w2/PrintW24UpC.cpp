// The employees' W-2 on blank paper, four copies to a page in quarters (Copy B, Copy 2, Copy C, Copy 2):
// the page form draws the four compact copies with their captions, the detail band of one quarter is
// printed four times per entry, so each entry has a page of its own.
#include "platform/runtime/IniFile.h"
#include "platform/session/Session.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2LayoutCopy.h"
#include "reports/w2/W2LayoutFrame.h"
#include "reports/w2/W2Figures.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr::w2layout {

namespace condensed {

// Quarters 4 in apart from 0.25 in: the right ones end at the printable area's edge.
constexpr int kQuarterW = 4000, kQuarterH = 5500;
constexpr int kR = 250;                              // one row of boxes
// The four-line boxes c and e/f: short enough that the lower quarters' notice ends inside the printable area.
constexpr int kLines = 580, kLinePitch = 115;
constexpr int kC1 = 1333, kC2 = 2667, kW = 4000;    // the three columns

using E = w2::W2Entry;

// One quarter's boxes: drawn (`e` null) or its values.
void quarter(Band& b, int x, int y, const E* e)
{
    const bool draw = !e;
    auto at = [x, y](int rx, int ry, int rw, int rh) { return Rect{x + rx, y + ry, rw, rh}; };
    auto t = [e](auto f) { return e ? std::function<std::string()>([e, f] { return text(e->*f); }) : nullptr; };
    auto m = [e](const Decimal E::*f) { return e ? std::function<std::string()>([e, f] { return amount(e->*f); }) : nullptr; };
    auto box = [&](Rect r, std::string_view caption, std::string name, std::function<std::string()> src, bool right = false) {
        boxed(b, r, caption, draw, std::move(name), std::move(src), right ? Align::Right : Align::Left);
    };
    // Lines under one caption.
    auto lines = [&](Rect r, std::string_view caption, std::string name, std::vector<std::function<std::string()>> rows) {
        cell(b, r, caption, draw);
        if (!e)
            return;
        for (std::size_t i = 0; i < rows.size(); ++i)
            value(b, name + std::to_string(i + 1), Rect{r.x + 30, r.y + 105 + int(i) * kLinePitch, r.width - 60, kLinePitch},
                  std::move(rows[i]), Align::Left, 6.5);
    };

    box(at(0, 250, kC1, 2 * kR), "a  Employee's SSA number", "?W2SSN", t(&E::W2SSN));
    box(at(kC1, 250, kC2 - kC1, kR), "1  Wages, tips, other comp.", "?W2BOX1", m(&E::W2BOX1), true);
    box(at(kC2, 250, kW - kC2, kR), "2  Federal income tax withheld", "?W2BOX2", m(&E::W2BOX2), true);
    box(at(kC1, 250 + kR, kC2 - kC1, kR), "3  Social security wages", "?W2BOX3", m(&E::W2BOX3), true);
    box(at(kC2, 250 + kR, kW - kC2, kR), "4  Social security tax withheld", "?W2BOX4", m(&E::W2BOX4), true);
    box(at(0, 250 + 2 * kR, kC1, kR), "b  Employer ID number", "?W2FEDTAXID", t(&E::W2FEDTAXID));
    box(at(kC1, 250 + 2 * kR, kC2 - kC1, kR), "5  Medicare wages and tips", "?W2BOX5", m(&E::W2BOX5), true);
    box(at(kC2, 250 + 2 * kR, kW - kC2, kR), "6  Medicare tax withheld", "?W2BOX6", m(&E::W2BOX6), true);
    int top = 250 + 3 * kR;
    lines(at(0, top, kW, kLines), "c  Employer's name, address, and ZIP code", "?W2COMPANY",
          {t(&E::W2COMPANYNAME), t(&E::W2COMPANYONE), t(&E::W2COMPANYTWO), t(&E::W2COMPANYTHREE)});
    top += kLines;
    box(at(0, top, kW, kR), "d  Control number", "?W2CONTROL", t(&E::W2CONTROL));
    top += kR;
    lines(at(0, top, kW, kLines), "e/f  Employee's name, address, and ZIP code", "?W2EMPLOYEE",
          {t(&E::W2FULLNAME), t(&E::W2LINEONE), t(&E::W2LINETWO), t(&E::W2LINETHREE)});
    top += kLines;
    box(at(0, top, kC1, kR), "7  Social security tips", "?W2BOX7", m(&E::W2BOX7), true);
    box(at(kC1, top, kC2 - kC1, kR), "8  Allocated tips", "?W2BOX8", m(&E::W2BOX8), true);
    box(at(kC2, top, kW - kC2, kR), "9  Verification code", "", nullptr);
    top += kR;
    box(at(0, top, kC1, kR), "10  Dependent care benefits", "?W2BOX10", m(&E::W2BOX10), true);
    box(at(kC1, top, kC2 - kC1, kR), "11  Nonqualified plans", "?W2BOX11", m(&E::W2BOX11), true);
    for (int i = 0; i < 4; ++i)
        compactBox12(b, at(kC2, top + i * kR, kW - kC2, kR), i, "12a  Code    See inst. for box 12", e, 110);
    top += kR;
    const char* marks[] = {"13  Statutory employee", "Retirement plan", "Third-party sick pay"};
    const Str<1> E::*markOf[] = {&E::W2BOX13A, &E::W2BOX13B, &E::W2BOX13C};
    for (int i = 0; i < 3; ++i) {
        const Rect r = at(0, top + i * kR, kC1, kR);
        cell(b, r, marks[i], draw);
        if (draw)
            b.box(Rect{r.x + kC1 - 200, r.y + 100, 120, 120});
        else
            value(b, std::string("?W2BOX13") + char('A' + i), Rect{r.x + kC1 - 220, r.y + 90, 160, 150},
                  t(markOf[i]), Align::Center, 7);
    }
    const Rect other = at(kC1, top, kC2 - kC1, 3 * kR);
    cell(b, other, "14  Other", draw);
    if (e)
        compactBox14(b, other, *e, 110, 160);
    top += 3 * kR;
    for (int line = 0; line < 2; ++line, top += kR) {
        const bool B = line == 1;
        const std::string sfx = B ? "B" : "";
        box(at(0, top, 500, kR), B ? "" : "15  State", "?W2BOX15STATE" + sfx, t(B ? &E::W2BOX15STATEB : &E::W2BOX15STATE));
        box(at(500, top, 1500, kR), B ? "" : "Employer's state ID no.", "?W2BOX15ID" + sfx, t(B ? &E::W2BOX15IDB : &E::W2BOX15ID));
        box(at(2000, top, 1000, kR), B ? "" : "16  State wages, tips, etc.", "?W2BOX16" + sfx, m(B ? &E::W2BOX16B : &E::W2BOX16), true);
        box(at(3000, top, 1000, kR), B ? "" : "17  State income tax", "?W2BOX17" + sfx, m(B ? &E::W2BOX17B : &E::W2BOX17), true);
    }
    for (int line = 0; line < 2; ++line, top += kR) {
        const bool B = line == 1;
        const std::string sfx = B ? "B" : "";
        box(at(0, top, kC1, kR), B ? "" : "18  Local wages, tips, etc.", "?W2BOX18" + sfx, m(B ? &E::W2BOX18B : &E::W2BOX18), true);
        box(at(kC1, top, kC2 - kC1, kR), B ? "" : "19  Local income tax", "?W2BOX19" + sfx, m(B ? &E::W2BOX19B : &E::W2BOX19), true);
        box(at(kC2, top, kW - kC2, kR), B ? "" : "20  Locality name", "?W2BOX20" + sfx, t(B ? &E::W2BOX20B : &E::W2BOX20));
    }
}

// The wording around one drawn quarter.
void quarterWording(Band& b, int x, int y, int copy, const Str<4>& year, const std::string& identifier)
{
    static const char* captions[4][2] = {
        {"Copy B To Be Filed With Employee's", "FEDERAL Tax Return."},
        {"Copy 2 To Be Filed With Employee's State,", "City or Local Income Tax Return."},
        {"Copy C For EMPLOYEE'S RECORDS. (See", "Notice to Employee on back of Copy B)."},
        {"Copy 2 To Be Filed With Employee's State,", "City or Local Income Tax Return."},
    };
    words(b, x, y + 20, captions[copy][0], 6.5, true);
    words(b, x, y + 120, captions[copy][1], 6.5, true);
    const int foot = y + 4680;
    words(b, x, foot, "Form W-2 Wage and Tax Statement", 7, true);
    b.text("?MODTAXYEAR", Rect{x + 1900, foot - 20, 500, 200},
           std::function<std::string()>([&year] { return text(year); })).font = report::Font{"Arial", 9, true};
    words(b, x + 2500, foot, "OMB No.", 6);
    words(b, x + 2500, foot + 90, "1545-0008", 6);
    words(b, x + 3050, foot, "Dept. of the Treasury -- IRS", 5);
    if (!identifier.empty())
        words(b, x + 3050, foot + 90, identifier, 5);
    if (copy == 0)
        words(b, x, foot + 200, "This information is being furnished to the Internal Revenue Service.", 5);
    if (copy == 2) {
        words(b, x, foot + 170, "This information is being furnished to the IRS. If you are required to file a tax return, a negligence", 4.5);
        words(b, x, foot + 250, "penalty or other sanction may be imposed on you if this income is taxable and you fail to report it.", 4.5);
    }
}

void print(Session& s)
{
    w2::W2Data& m = w2::w2Data(s);
    w2::W2Entry shown;
    // The identifier some form suppliers print at the foot of each quarter: a site setting, blank unless set.
    const std::string identifier = IniFile(suiteSettingsFile(s, "ZWSetup.ini")).getString("W2", "FourUpIdentifier");

    report::Report r(report::Paper::letter(), Rect{250, 250, 8250, 11000});
    r.defaultFont = report::Font{"Arial", 7};
    Band& detail = r.addBand("DETAILBAND", BandKind::Detail, kQuarterH);
    detail.width = kQuarterW;
    quarter(detail, 0, 0, &shown);
    Band& form = r.addBand("PAGEFORM", BandKind::PageForm, 2 * kQuarterH);
    for (int copy = 0; copy < 4; ++copy) {
        const int x = (copy % 2) * kQuarterW, y = (copy / 2) * kQuarterH;
        quarter(form, x, y, nullptr);
        quarterWording(form, x, y, copy, m.TAXYEAR, identifier);
    }

    printFourCopies(s, r, "PrintW24UpC", detail, shown);
}

} // namespace condensed

} // namespace tespr::w2layout

namespace tespr {

void PrintW24UpC(Session& s) { w2layout::condensed::print(s); }

} // namespace tespr
