// Form W-3, the transmittal of the run's submission copies: the run's totals, the state line, the kinds
// of payer and employer and the employer's block, on the pre-printed W-3 or with the page drawn on blank
// paper (marks as ticked check boxes and every amount printed, zero as 0.00).
#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2Figures.h"
#include "reports/w2/W2LayoutFrame.h"
#include "reports/w2/W2Limits.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::w2layout {

namespace w3form {

constexpr int kR = 400;                             // one row of boxes
constexpr int kHalf = 3750, kQ3 = 5625, kW = 7500;  // the left block, the two amount columns

// The kinds of payer and of employer, in the order the form prints their boxes.
constexpr char kPayers[] = {'R', 'M', 'A', 'F', 'X', 'H', 'Q'};
constexpr const char* kPayerCaptions[] = {"941", "Military", "943", "944", "CT-1", "Hshld. emp.", "Medicare govt. emp."};
constexpr char kEmployers[] = {'N', 'T', 'S', 'Y', 'F'};
constexpr const char* kEmployerCaptions[] = {"None apply", "501c non-govt.", "State/local non-501c", "State/local 501c",
                                             "Federal govt."};

// What the form prints beside the run's totals (the report's own variables).
struct W3Page {
    char PAYER[7] = {};        // PAYERR, PAYERM, PAYERA, PAYERF, PAYERX, PAYERH, PAYERQ
    char EMPTYPE[5] = {};      // EMPTYPEN, EMPTYPET, EMPTYPES, EMPTYPEY, EMPTYPEF
    char THIRDPARTYSICKPAY = ' ';
    std::string COMPANYNAME, COMPANYONE, COMPANYTWO, COMPANYTHREE;
    std::string PHONE1, PHONE2, FAX1, FAX2;
    std::string STATE, STATEID;
    Decimal BOX16, BOX17, BOX18, BOX19;
    std::string establishment, contact, email, ein;
};

// An area code in parentheses goes to its own cell: "(555) 123-4567" gives 555 and 123-4567.
void splitPhone(std::string_view field, std::string& area, std::string& number)
{
    const std::string f = trim(std::string(field));
    if (!f.empty() && f.front() == '(') {
        area = clip(f.substr(1, 3));
        number = f.size() > 6 ? clip(f.substr(6, 8)) : std::string();
    } else {
        area.clear();
        number = clip(f.substr(0, 8));
    }
}

void fill(Session& s, W3Page& p, const PRLIMITS& d, const w2::W2Data& m)
{
    const W2Limits limits(d);
    for (char& c : p.PAYER)
        c = ' ';
    for (char& c : p.EMPTYPE)
        c = ' ';
    for (int i = 0; i < 7; ++i)
        if (limits.kindOfPayer() == kPayers[i])
            p.PAYER[i] = 'X';
    for (int i = 0; i < 5; ++i)
        if (limits.kindOfEmployer() == kEmployers[i])
            p.EMPTYPE[i] = 'X';
    p.THIRDPARTYSICKPAY = d.INCLUDEJOBS == 1 ? 'X' : ' ';

    const Decimal establishment = limits.establishmentNumber();
    p.establishment = establishment.isZero() ? std::string() : trim(format(establishment, "@n_11"));
    p.contact = clip(d.Filename.view());
    p.email = clip(d.FieldList.view());

    SYSTEMS sys{};
    {
        Alias<SYSTEMS> first(s);
        setStored(On<SYSTEMS>(first));
        if (next(first) == err::None)
            sys = first;
    }
    p.ein = clip(sys.FedTaxID.view());
    p.COMPANYNAME = upper(clip(sys.COMPANYNAME.view()));
    const std::string city = upper(clip(sys.CITY.view()) + ", " + clip(sys.STATE.view()) + " " + clip(sys.ZIP.view()));
    const std::string one = upper(clip(sys.ADDRESS1.view())), two = upper(clip(sys.Address2.view()));
    if (!one.empty() && !two.empty())
        p.COMPANYONE = one, p.COMPANYTWO = two, p.COMPANYTHREE = city;
    else if (!one.empty() || !two.empty())
        p.COMPANYONE = one.empty() ? two : one, p.COMPANYTWO = city, p.COMPANYTHREE.clear();
    else
        p.COMPANYONE = city, p.COMPANYTWO.clear(), p.COMPANYTHREE.clear();
    splitPhone(sys.PHONE.view(), p.PHONE1, p.PHONE2);
    splitPhone(sys.FAX.view(), p.FAX1, p.FAX2);

    // Several states print as "X" without an ID, with the sums over all of them.
    p.BOX16 = p.BOX17 = p.BOX18 = p.BOX19 = Decimal();
    p.STATE.clear(), p.STATEID.clear();
    for (const w2::W2StateTotal& t : m.W2StateTotals) {
        p.BOX16 = p.BOX16 + t.QBOX16;
        p.BOX17 = p.BOX17 + t.QBOX17;
        p.BOX18 = p.BOX18 + t.QBOX18;
        p.BOX19 = p.BOX19 + t.QBOX19;
        p.STATE = clip(t.QSTATE.view());
        p.STATEID = clip(t.QSTATEID.view());
    }
    if (m.W2StateTotals.size() > 1)
        p.STATE = "X", p.STATEID.clear();
}

// The boxes of the page: drawn (rules and captions) or filled, for the drawn page or the pre-printed form.
struct W3Layout {
    Band& b;
    const W3Page& p;
    const w2::W2Data& m;
    enum Mode { Draw, Drawn, Stock } mode;

    bool draw() const { return mode == Draw; }
    bool stock() const { return mode == Stock; }

    void box(Rect r, std::string_view caption, std::string name = {}, std::function<std::string()> src = {},
             Align a = Align::Left)
    {
        if (draw())
            cell(b, r, caption, true);
        else if (src)
            value(b, std::move(name), Rect{r.x + 40, r.y + 170, r.width - 80, 190}, std::move(src), a, 9);
    }
    void money(Rect r, std::string_view caption, std::string name, const Decimal& v)
    {
        const bool zeros = !stock();
        box(r, caption, std::move(name), [&v, zeros] { return zeros ? amountOrZero(v) : amount(v); }, Align::Right);
    }
    // A mark: a check box on the drawn page, the letter X on the stock.
    void mark(Rect r, std::string_view caption, std::string name, const char& v)
    {
        const Rect square{r.x + r.width / 2 - 70, r.y + 200, 140, 140};
        if (draw()) {
            words(b, r.x + 20, r.y + 40, std::string(caption), 5.5, false, r.width - 40);
        } else if (stock()) {
            value(b, std::move(name), Rect{square.x - 30, square.y, 200, 160}, [&v] { return std::string(v == 'X' ? "X" : ""); },
                  Align::Center, 9);
        } else {
            b.checkBox(std::move(name), square, [&v] { return v == 'X'; });
        }
    }

    void build()
    {
        // a, the form number.
        if (draw()) {
            b.box(Rect{0, 0, 1200, kR});
            words(b, 80, 120, "33333", 12, true);
            words(b, kHalf + 60, 60, "For Official Use Only", 7, true);
            words(b, kHalf + 60, 220, "OMB No. 1545-0008", 7);
        }
        box(Rect{1200, 0, kHalf - 1200, kR}, "a  Control number", "?W3CONTROL", [this] { return text(m.W3CONTROL); });

        // b, the kinds of payer and employer, the third-party sick pay box.
        const Rect kinds{0, kR, kW, 600};
        if (draw()) {
            cell(b, Rect{0, kR, 3400, 600}, "b  Kind of Payer (Check one)", true);
            cell(b, Rect{3400, kR, 2900, 600}, "Kind of Employer (Check one)", true);
            cell(b, Rect{6300, kR, 1200, 600}, "Third-party sick pay (Check if applicable)", true);
        }
        const char* payerNames[] = {"?PAYERR", "?PAYERM", "?PAYERA", "?PAYERF", "?PAYERX", "?PAYERH", "?PAYERQ"};
        for (int i = 0; i < 7; ++i)
            mark(Rect{40 + i * 480, kinds.y + 100, 470, 480}, kPayerCaptions[i], payerNames[i], p.PAYER[i]);
        const char* employerNames[] = {"?EMPTYPEN", "?EMPTYPET", "?EMPTYPES", "?EMPTYPEY", "?EMPTYPEF"};
        for (int i = 0; i < 5; ++i)
            mark(Rect{3440 + i * 570, kinds.y + 100, 560, 480}, kEmployerCaptions[i], employerNames[i], p.EMPTYPE[i]);
        mark(Rect{6400, kinds.y + 100, 1000, 480}, "Third-party sick pay", "?THIRDPARTYSICKPAY", p.THIRDPARTYSICKPAY);

        int y = kR + 600;
        box(Rect{0, y, 1875, kR}, "c  Total number of Forms W-2", "?COUNT", [this] {
            return stock() && m.COUNT == 0 ? std::string() : std::to_string(m.COUNT);
        }, Align::Right);
        box(Rect{1875, y, kHalf - 1875, kR}, "d  Establishment number", "?ESTABLISHMENT", [this] { return p.establishment; });
        money(Rect{kHalf, y, kQ3 - kHalf, kR}, "1  Wages, tips, other compensation", "?W3BOX1", m.W3BOX1);
        money(Rect{kQ3, y, kW - kQ3, kR}, "2  Federal income tax withheld", "?W3BOX2", m.W3BOX2);
        y += kR;
        box(Rect{0, y, kHalf, kR}, "e  Employer identification number (EIN)", "?FEDTAXID", [this] { return p.ein; });
        money(Rect{kHalf, y, kQ3 - kHalf, kR}, "3  Social security wages", "?W3BOX3", m.W3BOX3);
        money(Rect{kQ3, y, kW - kQ3, kR}, "4  Social security tax withheld", "?W3BOX4", m.W3BOX4);
        y += kR;
        box(Rect{0, y, kHalf, kR}, "f  Employer's name", "?COMPANYNAME", [this] { return p.COMPANYNAME; });
        money(Rect{kHalf, y, kQ3 - kHalf, kR}, "5  Medicare wages and tips", "?W3BOX5", m.W3BOX5);
        money(Rect{kQ3, y, kW - kQ3, kR}, "6  Medicare tax withheld", "?W3BOX6", m.W3BOX6);
        y += kR;
        const Rect g{0, y, kHalf, 2 * kR};
        if (draw())
            cell(b, g, "g  Employer's address and ZIP code", true);
        else {
            const std::string* lines[] = {&p.COMPANYONE, &p.COMPANYTWO, &p.COMPANYTHREE};
            for (int i = 0; i < 3; ++i)
                value(b, "?COMPANY" + std::to_string(i + 1), Rect{40, y + 170 + i * 190, kHalf - 80, 180},
                      [l = lines[i]] { return *l; }, Align::Left, 9);
        }
        money(Rect{kHalf, y, kQ3 - kHalf, kR}, "7  Social security tips", "?W3BOX7", m.W3BOX7);
        money(Rect{kQ3, y, kW - kQ3, kR}, "8  Allocated tips", "?W3BOX8", m.W3BOX8);
        y += kR;
        box(Rect{kHalf, y, kQ3 - kHalf, kR}, "9");
        money(Rect{kQ3, y, kW - kQ3, kR}, "10  Dependent care benefits", "?W3BOX10", m.W3BOX10);
        y += kR;
        box(Rect{0, y, kHalf, kR}, "h  Other EIN used this year");
        money(Rect{kHalf, y, kQ3 - kHalf, kR}, "11  Nonqualified plans", "?W3BOX11", m.W3BOX11);
        money(Rect{kQ3, y, kW - kQ3, kR}, "12a  Deferred compensation", "?W3BOX12", m.W3BOX12);
        y += kR;
        box(Rect{0, y, 700, kR}, "15  State", "?STATE", [this] { return p.STATE; });
        box(Rect{700, y, kHalf - 700, kR}, "Employer's state ID number", "?STATEID",
            [this] { return stock() ? p.STATEID.substr(0, 15) : p.STATEID; });
        money(Rect{kHalf, y, kQ3 - kHalf, kR}, "13  For third-party sick pay use only", "?W3BOX13", m.W3BOX13);
        box(Rect{kQ3, y, kW - kQ3, kR}, "12b");
        y += kR;
        money(Rect{0, y, 1875, kR}, "16  State wages, tips, etc.", "?BOX16", p.BOX16);
        money(Rect{1875, y, kHalf - 1875, kR}, "17  State income tax", "?BOX17", p.BOX17);
        money(Rect{kHalf, y, kW - kHalf, kR}, "14  Income tax withheld by payer of third-party sick pay", "?W3BOX14", m.W3BOX14);
        y += kR;
        money(Rect{0, y, 1875, kR}, "18  Local wages, tips, etc.", "?BOX18", p.BOX18);
        money(Rect{1875, y, kHalf - 1875, kR}, "19  Local income tax", "?BOX19", p.BOX19);
        box(Rect{kHalf, y, kW - kHalf, kR}, "");
        y += kR;
        box(Rect{0, y, kHalf, kR}, "Employer's contact person", "?CONTACT",
            [this] { return stock() ? p.contact.substr(0, 30) : p.contact; });
        box(Rect{kHalf, y, kQ3 - kHalf, kR}, "Employer's telephone number");
        box(Rect{kHalf, y, 500, kR}, "", "?PHONE1", [this] { return p.PHONE1; });
        box(Rect{kHalf + 500, y, kQ3 - kHalf - 500, kR}, "", "?PHONE2", [this] { return p.PHONE2; });
        if (draw()) {
            box(Rect{kQ3, y, kW - kQ3, 2 * kR}, "For Official Use Only");
            words(b, kQ3 + 60, y + 300, "0000/1234", 8);
        }
        y += kR;
        box(Rect{0, y, kHalf, kR}, "Employer's fax number");
        box(Rect{0, y, 500, kR}, "", "?FAX1", [this] { return p.FAX1; });
        box(Rect{500, y, kHalf - 500, kR}, "", "?FAX2", [this] { return p.FAX2; });
        box(Rect{kHalf, y, kQ3 - kHalf, kR}, "Employer's email address", "?EMAIL",
            [this] { return stock() ? p.email.substr(0, 40) : p.email; });
        y += kR;
        if (draw())
            wording(y);
    }

    // The declaration, the title and the instructions of the published page.
    void wording(int y)
    {
        b.multiLine("", Rect{0, y + 60, kW, 300}, [] {
            return std::string("Under penalties of perjury, I declare that I have examined this return and accompanying documents and, "
                               "to the best of my knowledge and belief, they are true, correct, and complete.");
        }).font.size = 7;
        words(b, 0, y + 400, "Signature", 8, true);
        b.line(700, y + 520, 4000, y + 520);
        words(b, 4100, y + 400, "Title", 8, true);
        b.line(4450, y + 520, 6000, y + 520);
        words(b, 6100, y + 400, "Date", 8, true);
        b.line(6450, y + 520, kW, y + 520);
        y += 700;
        b.line(0, y, kW, y, 20);
        words(b, 0, y + 140, "Form", 8);
        words(b, 400, y + 60, "W-3", 18, true);
        words(b, 1300, y + 100, "Transmittal of Wage and Tax Statements", 11, true);
        b.text("?MODTAXYEAR", Rect{4800, y + 40, 900, 400}, [this] { return text(m.TAXYEAR); }).font =
            report::Font{"Arial", 18, true};
        words(b, 5900, y + 60, "Department of the Treasury", 7);
        words(b, 5900, y + 200, "Internal Revenue Service", 7);
        y += 550;
        b.multiLine("", Rect{0, y, kW, 2400}, [] {
            return std::string(
                "Send this entire page with the entire Copy A page of Form(s) W-2 to the Social Security "
                "Administration (SSA). Photocopies are not acceptable. Do not send Form W-3 if you filed "
                "electronically with the SSA. Do not send any payment (cash, checks, money orders, etc.) with "
                "Forms W-2 and W-3.\n\n"
                "Reminder: Separate instructions. See the General Instructions for Forms W-2 and W-3 for "
                "information on completing this form. Do not file Form W-3 for Form(s) W-2 that were submitted "
                "electronically to the SSA.\n\n"
                "Purpose of Form: A Form W-3 Transmittal is completed only when paper Copy A of Form(s) W-2, "
                "Wage and Tax Statement, is being filed. Do not file Form W-3 alone. All paper forms must comply "
                "with IRS standards and be machine readable. Photocopies are not acceptable. Use a Form W-3 even "
                "if only one paper Form W-2 is being filed. Make sure both the Form W-3 and Form(s) W-2 show the "
                "correct tax year and Employer Identification Number (EIN). Make a copy of this form and keep it "
                "with Copy D (For Employer) of Form(s) W-2 for your records.\n\n"
                "When To File: Mail Form W-3 with Copy A of Form(s) W-2 by the date the General Instructions for "
                "Forms W-2 and W-3 give for the year.\n\n"
                "Where To File Paper Forms: Send this form and Copy A of Form(s) W-2 to the Social Security "
                "Administration at the address the General Instructions for Forms W-2 and W-3 give for the year.");
        }).font.size = 7;
    }
};

void print(Session& s)
{
    w2::W2Data& m = w2::w2Data(s);
    const bool drawn = m.PREFORMATTED == 1;
    W3Page page;

    report::Report r(report::Paper::letter(), Rect{500, 500, 7500, 10000});
    r.defaultFont = report::Font{"Arial", 8};
    Band& preformatted = r.addBand("PREFORMATTEDDETAIL", BandKind::Detail, 10000);
    // The layouts' value sources read through them while the report runs: they live as long as it.
    W3Layout drawnValues{preformatted, page, m, W3Layout::Drawn};
    drawnValues.build();
    Band& detail = r.addBand("DETAILBAND", BandKind::Detail, 10000);
    W3Layout stockValues{detail, page, m, W3Layout::Stock};
    stockValues.build();
    Band& form = r.addBand("PAGEFORM", BandKind::PageForm, 10000);
    W3Layout design{form, page, m, W3Layout::Draw};
    design.build();
    for (Control& c : form.controls())
        c.hidden = !drawn;

    runLayout(s, r, "PrintW3", [&](report::ReportFrame& f, const PRLIMITS& d) {
        fill(s, page, d, m);
        // Every run needs its stock loaded, whatever the state lines.
        message(s,
                W2Limits(d).w3() == 'B'
                    ? "The Form W-3 will now be printed.  Please insert a|blank W-3 form into the printer before proceeding."
                    : "The Form W-3 will now be printed.  Please insert a|blank sheet of paper into the printer before proceeding.",
                "About to Print W-3 Form", Icon::Asterisk);
        f.print(drawn ? preformatted : detail);
    });
}

} // namespace w3form

} // namespace tespr::w2layout

namespace tespr {

void PrintW3(Session& s) { w2layout::w3form::print(s); }

} // namespace tespr
