// The W-2 copy of the published form: three columns (the employer's and employee's boxes on the left,
// the amounts in two columns on the right), the state and local lines across the foot. Positions are
// given for a copy 7.5 in wide and scaled across to the copy's width; heights stay as they are.
#include "reports/w2/W2LayoutCopy.h"

#include <algorithm>

#include "reports/w2/W2LayoutFrame.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::w2layout {

namespace copy {

constexpr int kRef = 7500;          // the width the positions below are given for
constexpr int kRow = 330;           // one row of boxes
constexpr int kLeft = 3750, kMid = 5625;   // the left block's right edge, the two amount columns' split
constexpr int kStates = 6 * kRow;   // 1980: boxes e, f, 11 to 14 start here
constexpr int kFoot = 10 * kRow;    // 3300: the state and local lines start here

struct Layout {
    Band& b;
    int x, y, width;
    const CopyStyle& style;
    const w2::W2Entry* e;   // null: draw the rules and captions

    int sx(int rx) const { return x + int(static_cast<long long>(rx) * width / kRef); }
    Rect at(int rx, int ry, int rw, int rh) const { return Rect{sx(rx), y + ry, sx(rx + rw) - sx(rx), rh}; }

    // A box with one value (or, drawn, its rule and caption).
    void box(std::string caption, Rect r, std::string name, std::function<std::string()> source,
             Align a = Align::Left)
    {
        if (!e) {
            cell(b, r, caption, true);
            return;
        }
        value(b, std::move(name), Rect{r.x + 50, r.y + 130, r.width - 100, 180}, std::move(source), a);
    }
    void amountBox(std::string caption, Rect r, std::string name, const Decimal w2::W2Entry::*field)
    {
        box(std::move(caption), r, std::move(name), [q = e, field] { return amount(q->*field); }, Align::Right);
    }

    // Lines of text under one caption (boxes c and f).
    void lines(std::string caption, Rect r, std::string name, std::vector<std::function<std::string()>> rows)
    {
        if (!e) {
            cell(b, r, caption, true);
            return;
        }
        int top = r.y + 120;
        for (std::size_t i = 0; i < rows.size(); ++i, top += 160)
            value(b, name + std::to_string(i + 1), Rect{r.x + 50, top, r.width - 100, 150}, std::move(rows[i]),
                  Align::Left, 7.5);
    }

    void build()
    {
        const auto& q = e;
        // Row 0: the SSN beside the form number; row 1: EIN, 1, 2.
        if (!e) {
            b.box(at(0, 0, 1400, kRow));
            words(b, sx(0) + 60, y + 90, "22222", 10, true);
            words(b, sx(700), y + 110, "Void", 6);
            b.box(Rect{sx(1080), y + 110, 90, 90});
            words(b, sx(kLeft) + 60, y + 40, "For Official Use Only", 6);
            words(b, sx(kLeft) + 60, y + 170, "OMB No. 1545-0008", 6);
        }
        box("a  Employee's social security number", at(1400, 0, kLeft - 1400, kRow), "?W2SSN",
            [q] { return text(q->W2SSN); });
        box("b  Employer identification number (EIN)", at(0, kRow, kLeft, kRow), "?W2FEDTAXID",
            [q] { return text(q->W2FEDTAXID); });
        amountBox("1  Wages, tips, other compensation", at(kLeft, kRow, kMid - kLeft, kRow), "?W2BOX1", &w2::W2Entry::W2BOX1);
        amountBox("2  Federal income tax withheld", at(kMid, kRow, kRef - kMid, kRow), "?W2BOX2", &w2::W2Entry::W2BOX2);
        lines("c  Employer's name, address, and ZIP code", at(0, 2 * kRow, kLeft, 3 * kRow), "?W2COMPANY",
              {[q] { return text(q->W2COMPANYNAME); }, [q] { return text(q->W2COMPANYONE); },
               [q] { return text(q->W2COMPANYTWO); }, [q] { return text(q->W2COMPANYTHREE); }});
        amountBox("3  Social security wages", at(kLeft, 2 * kRow, kMid - kLeft, kRow), "?W2BOX3", &w2::W2Entry::W2BOX3);
        amountBox("4  Social security tax withheld", at(kMid, 2 * kRow, kRef - kMid, kRow), "?W2BOX4", &w2::W2Entry::W2BOX4);
        amountBox("5  Medicare wages and tips", at(kLeft, 3 * kRow, kMid - kLeft, kRow), "?W2BOX5", &w2::W2Entry::W2BOX5);
        amountBox("6  Medicare tax withheld", at(kMid, 3 * kRow, kRef - kMid, kRow), "?W2BOX6", &w2::W2Entry::W2BOX6);
        amountBox("7  Social security tips", at(kLeft, 4 * kRow, kMid - kLeft, kRow), "?W2BOX7", &w2::W2Entry::W2BOX7);
        amountBox("8  Allocated tips", at(kMid, 4 * kRow, kRef - kMid, kRow), "?W2BOX8", &w2::W2Entry::W2BOX8);
        if (style.control)
            box("d  Control number", at(0, 5 * kRow, kLeft, kRow), "?W2CONTROL", [q] { return text(q->W2CONTROL); });
        else if (!e)
            cell(b, at(0, 5 * kRow, kLeft, kRow), "d  Control number", true);
        if (style.box9)
            amountBox("9  Verification code", at(kLeft, 5 * kRow, kMid - kLeft, kRow), "?W2BOX9", &w2::W2Entry::W2BOX9);
        else if (!e)
            cell(b, at(kLeft, 5 * kRow, kMid - kLeft, kRow), "9  Verification code", true);
        amountBox("10  Dependent care benefits", at(kMid, 5 * kRow, kRef - kMid, kRow), "?W2BOX10", &w2::W2Entry::W2BOX10);

        // Box e, f.
        if (style.splitName) {
            box("e  Employee's first name and initial", at(0, kStates, 1650, kRow), "?W2FIRSTMIDDLE",
                [q] { return text(q->W2FIRSTMIDDLE); });
            box("Last name", at(1650, kStates, 1650, kRow), "?W2LASTNOSUFFIX", [q] { return text(q->W2LASTNOSUFFIX); });
            box("Suff.", at(3300, kStates, kLeft - 3300, kRow), "?W2SUFFIX", [q] { return text(q->W2SUFFIX); });
        } else {
            box("e  Employee's name", at(0, kStates, kLeft, kRow), "?W2FULLNAME", [q] { return text(q->W2FULLNAME); });
        }
        lines("f  Employee's address and ZIP code", at(0, kStates + kRow, kLeft, 3 * kRow), "?W2LINE",
              {[q] { return text(q->W2LINEONE); }, [q] { return text(q->W2LINETWO); },
               [q] { return text(q->W2LINETHREE); }});

        amountBox("11  Nonqualified plans", at(kLeft, kStates, kMid - kLeft, kRow), "?W2BOX11", &w2::W2Entry::W2BOX11);
        marks(at(kLeft, kStates + kRow, kMid - kLeft, kRow));
        box14(at(kLeft, kStates + 2 * kRow, kMid - kLeft, 2 * kRow));
        box12(kMid, kStates, kRef - kMid);
        stateLines();
    }

    void marks(Rect r)
    {
        if (!style.box13) {
            if (!e)
                cell(b, r, "13", true);
            return;
        }
        const char* names[] = {"Statutory employee", "Retirement plan", "Third-party sick pay"};
        const Str<1> w2::W2Entry::*fields[] = {&w2::W2Entry::W2BOX13A, &w2::W2Entry::W2BOX13B, &w2::W2Entry::W2BOX13C};
        const int w = r.width / 3;
        for (int i = 0; i < 3; ++i) {
            const Rect m{r.x + i * w, r.y, w, r.height};
            if (!e) {
                cell(b, m, i == 0 ? std::string("13  ") + names[i] : names[i], true);
                b.box(Rect{m.x + w / 2 - 60, m.y + 170, 120, 120});
                continue;
            }
            const auto field = fields[i];
            value(b, std::string("?W2BOX13") + char('A' + i), Rect{m.x + w / 2 - 60, m.y + 150, 120, 160},
                  [q = e, field] { return text(q->*field); }, Align::Center);
        }
    }

    void box14(Rect r)
    {
        if (!e) {
            cell(b, r, "14  Other", true);
            return;
        }
        const Str<20> w2::W2Entry::*desc[] = {&w2::W2Entry::W2BOX14ADESC, &w2::W2Entry::W2BOX14BDESC,
                                               &w2::W2Entry::W2BOX14CDESC, &w2::W2Entry::W2BOX14DDESC};
        const Decimal w2::W2Entry::*amt[] = {&w2::W2Entry::W2BOX14AAMT, &w2::W2Entry::W2BOX14BAMT,
                                              &w2::W2Entry::W2BOX14CAMT, &w2::W2Entry::W2BOX14DAMT};
        // The amount takes what "99,999.99" needs; the description the rest.
        const int split = std::max(r.width / 2, r.width - 370);
        for (int i = 0; i < 4; ++i) {
            const int top = r.y + 110 + i * 135;
            const std::string n = std::string(1, char('A' + i));
            const auto d = desc[i];
            const auto a = amt[i];
            value(b, "?W2BOX14" + n + "DESC", Rect{r.x + 40, top, split - 60, 130}, [q = e, d] { return text(q->*d); },
                  Align::Left, 6.5);
            value(b, "?W2BOX14" + n + "AMT", Rect{r.x + split, top, r.width - split - 40, 130},
                  [q = e, a] { return amount(q->*a); }, Align::Right, 6.5);
        }
    }

    void box12(int rx, int ry, int rw)
    {
        const Str<10> w2::W2Entry::*code[] = {&w2::W2Entry::W2BOX12ACODE, &w2::W2Entry::W2BOX12BCODE,
                                               &w2::W2Entry::W2BOX12CCODE, &w2::W2Entry::W2BOX12DCODE};
        const Decimal w2::W2Entry::*amt[] = {&w2::W2Entry::W2BOX12AAMT, &w2::W2Entry::W2BOX12BAMT,
                                              &w2::W2Entry::W2BOX12CAMT, &w2::W2Entry::W2BOX12DAMT};
        for (int i = 0; i < 4; ++i) {
            const Rect r = at(rx, ry + i * kRow, rw, kRow);
            const std::string n(1, char('A' + i));
            const int codeWidth = r.width * 26 / 100;
            if (!e) {
                cell(b, r, i == 0 ? "12a  See instructions for box 12" : "12" + std::string(1, char('a' + i)), true);
                b.line(r.x + codeWidth, r.y + 120, r.x + codeWidth, r.y + r.height);
                words(b, r.x + 40, r.y + 150, "C", 5).font.size = 5;
                continue;
            }
            const auto c = code[i];
            const auto a = amt[i];
            value(b, "?W2BOX12" + n + "CODE", Rect{r.x + 110, r.y + 120, codeWidth - 140, 190},
                  [q = e, c] { return box12Code(q->*c); });
            value(b, "?W2BOX12" + n + "AMT", Rect{r.x + codeWidth + 40, r.y + 120, r.width - codeWidth - 80, 190},
                  [q = e, a] { return amount(q->*a); }, Align::Right);
        }
    }

    // One state line: its seven cells, in one row or in two.
    void stateLine(int top, bool second)
    {
        using E = w2::W2Entry;
        const auto st = second ? &E::W2BOX15STATEB : &E::W2BOX15STATE;
        const auto id = second ? &E::W2BOX15IDB : &E::W2BOX15ID;
        const auto b16 = second ? &E::W2BOX16B : &E::W2BOX16;
        const auto b17 = second ? &E::W2BOX17B : &E::W2BOX17;
        const auto b18 = second ? &E::W2BOX18B : &E::W2BOX18;
        const auto b19 = second ? &E::W2BOX19B : &E::W2BOX19;
        const auto b20 = second ? &E::W2BOX20B : &E::W2BOX20;
        const std::string sfx = second ? "B" : "";
        const bool cap = !second || style.stateTwoRows;   // the one-row lines share the first line's captions
        auto c = [&](const char* caption) { return cap ? std::string(caption) : std::string(); };
        struct Cell {
            std::string caption;
            Rect r;
            std::string name;
            std::function<std::string()> source;
            bool right;
        };
        std::vector<Cell> cells;
        auto t = [this](const auto f) { return std::function<std::string()>([q = e, f] { return text(q->*f); }); };
        auto m = [this](const Decimal E::*f) { return std::function<std::string()>([q = e, f] { return amount(q->*f); }); };
        if (style.stateTwoRows) {
            cells = {{c("15  State"), at(0, top, 700, kRow), "?W2BOX15STATE" + sfx, t(st), false},
                     {c("Employer's state ID number"), at(700, top, 3300, kRow), "?W2BOX15ID" + sfx, t(id), false},
                     {c("16  State wages, tips, etc."), at(4000, top, 3500, kRow), "?W2BOX16" + sfx, m(b16), true},
                     {c("17  State income tax"), at(0, top + kRow, 1875, kRow), "?W2BOX17" + sfx, m(b17), true},
                     {c("18  Local wages, tips, etc."), at(1875, top + kRow, 1875, kRow), "?W2BOX18" + sfx, m(b18), true},
                     {c("19  Local income tax"), at(3750, top + kRow, 1875, kRow), "?W2BOX19" + sfx, m(b19), true},
                     {c("20  Locality name"), at(5625, top + kRow, 1875, kRow), "?W2BOX20" + sfx, t(b20), false}};
        } else {
            cells = {{c("15  State"), at(0, top, 450, kRow), "?W2BOX15STATE" + sfx, t(st), false},
                     {c("Employer's state ID number"), at(450, top, 1350, kRow), "?W2BOX15ID" + sfx, t(id), false},
                     {c("16  State wages, tips, etc."), at(1800, top, 1100, kRow), "?W2BOX16" + sfx, m(b16), true},
                     {c("17  State income tax"), at(2900, top, 850, kRow), "?W2BOX17" + sfx, m(b17), true},
                     {c("18  Local wages, tips, etc."), at(3750, top, 1100, kRow), "?W2BOX18" + sfx, m(b18), true},
                     {c("19  Local income tax"), at(4850, top, 1050, kRow), "?W2BOX19" + sfx, m(b19), true},
                     {c("20  Locality name"), at(5900, top, 1600, kRow), "?W2BOX20" + sfx, t(b20), false}};
        }
        for (auto& k : cells)
            box(k.caption, k.r, k.name, k.source, k.right ? Align::Right : Align::Left);
    }

    void stateLines()
    {
        const int rows = style.stateTwoRows ? 2 : 1;
        stateLine(kFoot, false);
        stateLine(kFoot + rows * kRow, true);
    }
};

} // namespace copy

int copyHeight(const CopyStyle& style) { return copy::kFoot + (style.stateTwoRows ? 4 : 2) * copy::kRow; }

void drawCopy(Band& b, int x, int y, int width, const CopyStyle& style)
{
    copy::Layout{b, x, y, width, style, nullptr}.build();
}

void placeCopy(Band& b, int x, int y, int width, const CopyStyle& style, const w2::W2Entry& e)
{
    copy::Layout{b, x, y, width, style, &e}.build();
}

std::string box12Code(const Str<10>& code) { return clip(std::string_view(code.view()).substr(0, 3)); }

} // namespace tespr::w2layout

namespace tespr::w2layout {

void printDoubleWide(Session& s, std::string_view procedure, const Half& left, const Half& right, bool selfMailer)
{
    w2::W2Data& m = w2::w2Data(s);
    w2::W2Entry shown;
    report::Report r(report::Paper{14000, 11000}, Rect{0, 0, 14000, 11000});
    r.defaultFont = report::Font{"Arial", 8};
    Band& detail = r.addBand("DETAILBAND", BandKind::Detail, 5000);
    placeCopy(detail, left.x, 0, left.width, left.style, shown);
    placeCopy(detail, right.x, 0, right.width, right.style, shown);
    Band& space = w2layout::space(r, "SPACE", 125);
    Band& halfInch = w2layout::space(r, "HALFINCHSPACE", 500);
    // The double-wide stock's full stop at the gap's top left, a quarter inch in, where a printer prints it.
    if (!selfMailer) {
        halfInch.controls().front().text = ".";
        halfInch.controls().front().rect.x = 250;
    }

    runLayout(s, r, procedure, [&](report::ReportFrame& f, const PRLIMITS& d) {
        const bool lower = printHeight(d) == Height::Lower;
        const bool mask = masksSsn(d, m.COPYKIND.view(), true);
        eachForm(f, m, mask, shown, [&](int n) {
            if (lower && n % 2 == 0) {
                if (n > 0)
                    f.newPage();
                f.print(space);
            }
            f.print(detail);
            if (n % 2 == (selfMailer ? 1 : 0))
                f.print(halfInch);
        });
    });
}

} // namespace tespr::w2layout

namespace tespr::w2layout {

void compactBox12(Band& b, Rect r, int i, std::string_view firstCaption, const w2::W2Entry* e, int top)
{
    const std::string n(1, char('A' + i));
    if (!e) {
        cell(b, r, i == 0 ? std::string(firstCaption) : "12" + std::string(1, char('a' + i)), true);
        b.line(r.x + 390, r.y + top - 10, r.x + 390, r.y + r.height);
        return;
    }
    const int h = r.height - top - 5;
    value(b, "?W2BOX12" + n + "CODE", Rect{r.x + 40, r.y + top, 330, h}, [e, i] { return box12Code(e->box12Code(i)); },
          Align::Left, 7);
    value(b, "?W2BOX12" + n + "AMT", Rect{r.x + 410, r.y + top, r.width - 440, h},
          [e, i] { return amount(e->box12Amount(i)); }, Align::Right, 7);
}

void compactBox14(Band& b, Rect r, const w2::W2Entry& e, int first, int step)
{
    for (int i = 0; i < 4; ++i) {
        const std::string n(1, char('A' + i));
        const int y = r.y + first + i * step;
        value(b, "?W2BOX14" + n + "DESC", Rect{r.x + 30, y, r.width - 450, step - 5},
              [&e, i] { return text(e.box14Desc(i)); }, Align::Left, 6.5);
        value(b, "?W2BOX14" + n + "AMT", Rect{r.x + r.width - 410, y, 380, step - 5},
              [&e, i] { return amount(e.box14Amount(i)); }, Align::Right, 6.5);
    }
}

void eachForm(report::ReportFrame& f, const w2::W2Data& m, bool mask, w2::W2Entry& shown,
              const std::function<void(int n)>& print)
{
    int n = 0;
    for (const w2::W2Entry& e : m.W2Queue) {
        if (f.cancelled())
            break;
        shown = e;
        if (mask)
            shown.W2SSN = e.W2SSNMASKED;
        print(n++);
    }
}

void printFourCopies(Session& s, report::Report& r, std::string_view procedure, Band& detail, w2::W2Entry& shown)
{
    w2::W2Data& m = w2::w2Data(s);
    runLayout(s, r, procedure, [&](report::ReportFrame& f, const PRLIMITS& d) {
        eachForm(f, m, masksSsn(d, m.COPYKIND.view(), false), shown, [&](int) {
            for (int copy = 0; copy < 4; ++copy)
                f.print(detail);
        });
    });
}

} // namespace tespr::w2layout
