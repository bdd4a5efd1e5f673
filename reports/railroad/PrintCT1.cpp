// Form CT-1 drawn on blank paper: page 1 with the heading, lines 1 to 16, the designee and the signature;
// page 2 with the monthly summary of liability. The pages copy the setup's figures when they print.
#include <array>
#include <string>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/RailroadForms.h"

namespace tespr {

namespace printct1 {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

// Fixed text gets an empty control name and width 0. The returned reference lets callers adjust
// colour or font family in the same statement.
report::Control& caption(Band& b, int x, int y, std::string text, double size = 9, bool bold = false)
{
    report::Control& c = b.text("", Rect{x, y, 0, 170}, std::move(text));
    c.font.size = size;
    c.font.bold = bold;
    return c;
}

// The value is a function, not a text: the control keeps it and asks for the content later. That
// lets the designee marks and the month amounts be set after the layout has been built.
report::Control& field(Band& b, std::string name, int x, int y, int width, std::function<std::string()> value,
                       Align a = Align::Left)
{
    report::Control& c = b.text(std::move(name), Rect{x, y, width, 170}, std::move(value), a);
    c.fit = true;
    return c;
}

// Page 1 leaves zeroThe amounts blank through the "b" of the picture, while page 2 passes true so
// that a month or quarter without liability still shows its zero.
std::string amount(const Decimal& v, bool zeroShown = false)
{
    return trim(format(v, zeroShown ? "@n-15.2" : "@n-15.2b"));
}

// A rate as the form prints it: the percentage with one decimal (two for Medicare) and "%".
std::string rate(const Decimal& r, int places)
{
    // The record keeps three places and the form shows fewer: 1.450 with places 2 becomes "1.45%".
    // Any other value of places gives one decimal. Trimming first puts the percent sign right
    // after the digits.
    return trim(format(r, places == 2 ? "@n7.2" : "@n7.1")) + "%";
}

struct LineRow {
    const char* caption;
    int fieldY, rateY;
    // Text that follows the year in the caption. It must never be null, because the layout looks
    // at its first character to decide the height of the caption.
    const char* afterYear = "";
};
const std::array<LineRow, 10> kLines{{
    {"Tier I Employer Tax--Compensation (other than tips and sick pay) paid in ", 3063, 3094},
    {"Tier I Employer Medicare Tax--Compensation (other than tips and sick pay) paid in ", 3406, 3417},
    {"Tier II Employer Tax--Compensation (other than tips) paid in ", 3573, 3594},
    {"Tier I Employee Tax--Compensation (other than sick pay) paid in ", 3906, 3917},
    {"Tier I Employee Medicare Tax--Compensation (other than sick pay) paid in ", 4250, 4271,
     " (for tips, see instructions)"},
    {"Tier II Employee Tax--Compensation (for tips, see instructions) paid in ", 4583, 4604},
    {"Tier I Employer Tax--Sick pay paid in ", 4750, 4771},
    {"Tier I Employer Medicare Tax--Sick pay paid in ", 4917, 4938},
    {"Tier I Employee Tax--Sick pay paid in ", 5083, 5104},
    {"Tier I Employee Medicare Tax--Sick pay paid in ", 5250, 5260},
}};

// Page 1: one run's copy of the figures and its own designee marks.
struct PageOne {
    // The page's own copy of the figures. The controls reach it through the address of this
    // object, so a PageOne must not be copied or moved once constructed.
    CT1Figures f;
    // Both marks are blank until marks() sets them from thirdParty, as are the five PIN characters
    // below.
    std::string designeeYes = " ", designeeNo = " ";
    std::array<std::string, 5> pin{" ", " ", " ", " ", " "};
    report::Report report{report::Paper::letter(), kRailroadFormArea};

    // Builds the layout and fills in no amounts. Whatever a control shows is read from the members
    // when its function is called, so this constructor does not need the marks to be ready.
    explicit PageOne(const CT1Figures& figures) : f(figures)
    {
        report.defaultFont = report::Font{"Arial", 9};
        Band& b = report.addBand("DETAIL", BandKind::Detail, 9400);
        // Shared by the two year fields, in the heading and beside the address. It reads f.year at
        // the time of the call.
        const std::function<std::string()> year = [this] { return std::to_string(f.year); };
        caption(b, 0, 208, "Form");
        report::Control& name = caption(b, 300, 150, "CT-1", 20, true);
        name.font.family = "Arial Narrow";
        caption(b, 1542, 198, "Employer\u2019s Annual Railroad Retirement Tax Return", 13, true);
        caption(b, 6250, 52, "OMB No. 1545-0001", 7);
        field(b, "?MODYEAR", 6354, 271, 800, year);
        caption(b, 0, 479, "Department of the Treasury", 7);
        caption(b, 0, 573, "Internal Revenue Service", 7);
        caption(b, 2969, 531, "See the separate instructions.", 7);
        caption(b, 10, 1333, "Please", 7);
        caption(b, 10, 1448, "type or", 7);
        caption(b, 10, 1563, "print.", 7);
        caption(b, 885, 875, "Name", 6);
        field(b, "?MODCOMPANYNAME", 1000, 1031, 2900, [this] { return clip(f.companyName.view()); });
        caption(b, 3990, 875, "Employer identification number (EIN)", 6);
        field(b, "?MODEMPLOYERID", 4073, 1052, 2000, [this] { return clip(f.employerId.view()); });
        caption(b, 885, 1219, "Address (number and street)", 6);
        field(b, "?MODADDRESS", 990, 1396, 2900, [this] { return clip(f.address.view()); });
        caption(b, 3990, 1219, "RRB number", 6);
        field(b, "?MODRRBNUMBER", 4083, 1396, 2000, [this] { return clip(f.rrbNumber.view()); });
        caption(b, 885, 1604, "City, state and ZIP code", 6);
        field(b, "?MODCITYSTATEZIP", 1000, 1792, 2900, [this] { return clip(f.cityStateZip.view()); });
        caption(b, 3990, 1604, "Calendar Year", 6);
        field(b, "?MODYEAR:2", 4146, 1781, 800, year);
        caption(b, 6135, 1396, "If final return, check here.", 7);
        b.box(Rect{7100, 1500, 200, 200});
        // Nothing sets the final-return mark: its box stays empty.
        field(b, "?MODFINALRETURN", 7156, 1531, 150, [] { return std::string(" "); });

        b.box(Rect{0, 2385, 500, 170}, report::Black);
        // The white font is what makes the part heading readable on the black box placed under it.
        caption(b, 40, 2385, "Part I", 10, true).font.color = report::White;
        caption(b, 600, 2385, "Railroad Retirement Taxes.", 10, true);
        caption(b, 2800, 2385, "On lines 1-10 below, enter the amount of compensation for each tax.  Then,", 7);
        caption(b, 2800, 2500, "multiply it by the rate shown and enter the tax.", 7);
        caption(b, 4198, 2729, "Compensation", 9, true);
        caption(b, 5375, 2729, "Rate", 9, true);
        caption(b, 6625, 2729, "Tax", 9, true);
        for (std::size_t i = 0; i < kLines.size(); ++i) {
            const int n = int(i) + 1;
            const std::string k = std::to_string(n);
            const LineRow& l = kLines[i];
            caption(b, 0, l.rateY, k, 9, true);
            // A caption with words after the year takes two lines, which its row has room for.
            field(b, "?CAPTION" + k, 302, l.rateY, 3800,
                  [this, i] { return kLines[i].caption + std::to_string(f.year) + kLines[i].afterYear; })
                .rect.height = *l.afterYear ? 300 : 170;
            field(b, "?MODCT1LINE" + k + "COMP", 4156, l.fieldY, 1000, [this, i] { return amount(f.comp[i]); },
                  Align::Right);
            caption(b, 5200, l.rateY, "x");
            field(b, "?RATE" + k, 5323, l.rateY, 700,
                  [this, n] { return rate(ct1LineRate(f, n), (n == 2 || n == 5 || n == 8 || n == 10) ? 2 : 1); });
            caption(b, 6050, l.rateY, "=", 9, true);
            caption(b, 6100, l.fieldY, k, 9, true);
            // The tax is printed as it stands in the figures and is not worked out again from the
            // compensation and rate beside it. ComputeCT1Lines must have run after the last change
            // to either.
            field(b, "?MODCT1LINE" + k + "TAX", 6188, l.fieldY, 1250, [this, i] { return amount(f.tax[i]); },
                  Align::Right);
        }
        caption(b, 0, 5417, "11", 9, true);
        caption(b, 302, 5417, "Total tax based on compensation (add lines 1 through 10)");
        field(b, "?MODCT1LINE11", 6188, 5417, 1250, [this] { return amount(f.line11); }, Align::Right);
        caption(b, 0, 5583, "12", 9, true);
        caption(b, 302, 5583, "Adjustments to employer and employee railroad retirement taxes based on compensation. See");
        caption(b, 302, 5700, "the instructions for line 12 and attach required statements.");
        caption(b, 302, 5906, "Sick Pay $");
        field(b, "?MODCT1LINE12SICK", 865, 5906, 900, [this] { return amount(f.line12Sick); }, Align::Right);
        caption(b, 1850, 5906, "+  Fractions of Cents $");
        field(b, "?MODCT1LINE12FRACTIONS", 3052, 5896, 900, [this] { return amount(f.line12Fractions); },
              Align::Right);
        caption(b, 4000, 5906, "+  Other $");
        field(b, "?MODCT1LINE12OTHER", 4625, 5906, 900, [this] { return amount(f.line12Other); }, Align::Right);
        caption(b, 5600, 5906, "=", 9, true);
        field(b, "?MODCT1LINE12TOTAL", 6188, 5917, 1250, [this] { return amount(f.line12Total); }, Align::Right);
        caption(b, 0, 6083, "13", 9, true);
        caption(b, 302, 6083, "Total railroad retirement taxes based on compensation", 9, true);
        caption(b, 3650, 6083, "(line 11 adjusted by line 12)   .   .");
        field(b, "?MODCT1LINE13", 6188, 6083, 1250, [this] { return amount(f.line13); }, Align::Right);
        caption(b, 0, 6250, "14", 9, true);
        caption(b, 302, 6250, "Total railroad retirement tax deposits (from your records) for the year, including "
                              "overpayment");
        caption(b, 302, 6417, "applied from the prior year");
        field(b, "?MODCT1TOTALLIABILITY", 6188, 6417, 1250, [this] { return amount(f.totalLiability); },
              Align::Right);
        caption(b, 0, 6583, "15", 9, true);
        caption(b, 302, 6583, "Balance due", 9, true);
        caption(b, 1100, 6583, "(subtract line 14 from line 13).  Pay to the \u201cUnited States Treasury\u201d (see "
                               "instructions)", 8);
        caption(b, 302, 6740, "Pay using EFTPS or complete Form CT-1(V), Payment Voucher, and enclose with return "
                              "and payment.", 7);
        field(b, "?MODCT1LINE15", 6188, 6583, 1250, [this] { return amount(f.line15); }, Align::Right);
        caption(b, 0, 6927, "16", 9, true);
        caption(b, 302, 6927, "Overpayment.  If line 14 is more than line 13, enter overpayment here");
        field(b, "?MODCT1LINE16", 4604, 6927, 1250, [this] { return amount(f.line16); }, Align::Right);
        caption(b, 5900, 6927, "and check if you want it:", 8);
        b.box(Rect{4700, 7100, 180, 180});
        // The choice is an empty string until it is made, and a blank is printed in its place. The
        // page asks nothing itself, so the choice between this box and the refund has to be in the
        // figures before printing.
        field(b, "?MODCT1LINE16APPLY", 4729, 7115, 150, [this] { return f.line16Apply.empty() ? " " : f.line16Apply; });
        caption(b, 4950, 7115, "Applied to next return   or", 8);
        b.box(Rect{6500, 7100, 180, 180});
        field(b, "?MODCT1LINE16REFUND", 6531, 7115, 150,
              [this] { return f.line16Refund.empty() ? " " : f.line16Refund; });
        caption(b, 6750, 7115, "Refunded.", 8);

        caption(b, 167, 7260, "All Filers: If line 13 is less than $2,500, do not complete Part II or Form 945-A.", 8);
        caption(b, 167, 7410, "Semiweekly schedule depositors: Complete FORM 945-A and see the Part II Instructions "
                              "on page 2.", 8);
        caption(b, 167, 7563, "Monthly schedule depositors: Complete Part II on page 2.", 8);

        caption(b, 0, 7802, "Third-", 10).font.family = "Arial Narrow";
        caption(b, 0, 7960, "Party", 10).font.family = "Arial Narrow";
        caption(b, 0, 8118, "Designee", 10).font.family = "Arial Narrow";
        caption(b, 604, 7802, "Do you want to allow another person to discuss this return with the IRS (see separate "
                              "instructions)?", 7);
        b.box(Rect{5290, 7760, 180, 180});
        // Reads the page's own mark and not thirdParty directly, so it shows what marks() last
        // set.
        field(b, "?DESIGNEEYES", 5313, 7771, 150, [this] { return designeeYes; });
        caption(b, 5500, 7802, "Yes. Complete the following.", 7);
        b.box(Rect{7000, 7760, 180, 180});
        field(b, "?DESIGNEENO", 7021, 7771, 150, [this] { return designeeNo; });
        caption(b, 7200, 7802, "No.", 7);
        caption(b, 604, 8198, "Designee's name", 6);
        field(b, "?MODCT1DESIGNEENAME", 1300, 8198, 2350, [this] { return clip(f.designeeName.view()); });
        caption(b, 3700, 8198, "Phone no.", 6);
        field(b, "?MODCT1DESIGNEEPHONE", 3969, 8198, 1500, [this] { return clip(f.designeePhone.view()); });
        caption(b, 5500, 8160, "Personal identification", 6);
        caption(b, 5500, 8260, "number (PIN)", 6);
        // Each box starts 30 to the left of its character and is 180 wide. The closest two
        // positions are 187 apart, which leaves 7 between the boxes. The count must match the size
        // of pin, since the loop uses one index for both.
        const std::array<int, 5> pinX{6417, 6615, 6802, 6990, 7177};
        for (std::size_t i = 0; i < pinX.size(); ++i) {
            b.box(Rect{pinX[i] - 30, 8180, 180, 200});
            field(b, "?DESIGNEEID" + std::to_string(i + 1), pinX[i], 8208, 150, [this, i] { return pin[i]; });
        }

        caption(b, 0, 8450, "Sign", 10, true);
        caption(b, 0, 8600, "Here", 10, true);
        caption(b, 604, 8450, "Under penalties of perjury, I declare that I have examined this return, including "
                              "accompanying schedules and statements, and to the best of my knowledge", 6);
        caption(b, 604, 8540, "and belief, it is true, correct, and complete.", 6);
        caption(b, 604, 8698, "Signature", 6);
        // The name and title under their caption, as the date is under its own.
        caption(b, 3700, 8698, "Print Your Name and Title", 6);
        field(b, "?MODCT1NAME", 3700, 8815, 2650, [this] { return clip(f.signerName.view()); });
        field(b, "?MODCT1TITLE", 3700, 8965, 2650, [this] { return clip(f.signerTitle.view()); });
        caption(b, 6438, 8698, "Date", 6);
        // Day number 0 stands for no date; the field is then left empty and the date picture is
        // not applied.
        field(b, "?MODCT1DATE", 6438, 8865, 1000,
              [this] { return f.date.dayNumber() == 0 ? std::string() : trim(format(f.date, "@d1")); });
        caption(b, 0, 9125, "For Paperwork Reduction Act Notice, see back of Payment Voucher.", 7);
        caption(b, 4750, 9135, "Cat. No. 16006S", 7);
        field(b, "?FOOT", 6406, 9135, 1100, [this] { return "Form CT-1 (" + std::to_string(f.year) + ")"; });
    }

    // Has to run before the band is printed, or both designee boxes and the PIN come out blank.
    // Any thirdParty other than 1, including the initial 0, marks "No".
    void marks()
    {
        // Exactly one of the two designee boxes; the PIN one character a box.
        designeeYes = f.thirdParty == 1 ? "X" : " ";
        designeeNo = f.thirdParty == 1 ? " " : "X";
        // A short PIN fills the boxes from the left: "123" puts characters in the first three and
        // blanks in the last two.
        const std::string p = clip(f.designeePin.view());
        for (std::size_t i = 0; i < pin.size(); ++i)
            pin[i] = i < p.size() ? std::string(1, p[i]) : std::string(" ");
    }
};

// Page 2: the monthly summary from the quarter lists.
struct PageTwo {
    // As on page 1, the controls refer to this object's own copy, so a PageTwo has to stay in
    // place until it has been printed.
    CT1Figures f;
    // The months in calendar order, 0 for January to 11 for December. They stay 0 until copyMonths
    // fills them from the quarter lists.
    std::array<RRAmount, 12> months{};
    report::Report report{report::Paper::letter(), kRailroadFormArea};

    // Lays out a grid with one column per quarter and one row per month of the quarter. The
    // amounts are read from months and f only when the controls ask for them.
    explicit PageTwo(const CT1Figures& figures) : f(figures)
    {
        report.defaultFont = report::Font{"Arial", 8};
        Band& b = report.addBand("DETAIL", BandKind::Detail, 5900);
        field(b, "?HEAD", 0, 10, 1500, [this] { return "Form CT-1 (" + std::to_string(f.year) + ")"; });
        caption(b, 6900, 10, "Page 2", 8);
        b.box(Rect{0, 167, 550, 170}, report::Black);
        caption(b, 40, 167, "Part II", 10, true).font.color = report::White;
        caption(b, 650, 167, "Record of Railroad Retirement Tax Liability", 9, true);
        caption(b, 0, 406, "Complete the Monthly Summary of Railroad", 8);
        caption(b, 0, 520, "Retirement Tax Liability below if you were a", 8);
        caption(b, 0, 634, "monthly schedule depositor.", 8);
        caption(b, 3800, 406, "On Form 945-A for each payday, enter the sum of", 8);
        caption(b, 3800, 520, "your Tier I and Tier II taxes.", 8);
        caption(b, 0, 1844, "Monthly Summary of Railroad Retirement Tax Liability", 10, true);
        caption(b, 0, 2010, "Complete if Part I, line 13, is $2,500 or more and you were a monthly schedule "
                            "depositor.", 8);
        static const std::array<int, 4> colX{1906, 3313, 4719, 6094};
        static const char* const quarterHeads[4] = {"First Quarter", "Second Quarter", "Third Quarter",
                                                    "Fourth Quarter"};
        caption(b, 0, 2167, "Date compensation paid:", 8);
        for (int q = 0; q < 4; ++q)
            caption(b, colX[std::size_t(q)], 2167, quarterHeads[q], 9);
        // The y of the amounts in each row. The month names lie 330 above and the tax caption 170
        // above, so the first row's names stand at 2535.
        static const std::array<int, 3> rowY{2865, 3708, 4552};
        static const char* const rowCaptions[3] = {"I  First month liability", "II  Second month liability",
                                                   "III  Third month liability"};
        static const char* const monthRows[3] = {"First month of quarter:", "Second month of quarter:",
                                                 "Third month of quarter:"};
        // In calendar order, because the loop below picks the name with the same index m that
        // selects the amount.
        static const char* const monthUses[12] = {"?JANAMOUNT", "?FEBAMOUNT", "?MARAMOUNT", "?APRAMOUNT",
                                                  "?MAYAMOUNT", "?JUNAMOUNT", "?JULAMOUNT", "?AUGAMOUNT",
                                                  "?SEPAMOUNT", "?OCTAMOUNT", "?NOVAMOUNT", "?DECAMOUNT"};
        for (int k = 0; k < 3; ++k) {
            const int y = rowY[std::size_t(k)];
            caption(b, 0, y - 330, monthRows[k], 8);
            caption(b, 0, y - 170, "Tier I and Tier II taxes", 8);
            caption(b, 0, y, rowCaptions[k], 8);
            for (int q = 0; q < 4; ++q) {
                // The grid is filled row by row, so the month comes from both indexes: the second
                // row (k = 1) of the third quarter (q = 2) gives m = 7, August.
                const int m = 3 * q + k;
                caption(b, colX[std::size_t(q)], y - 330, ct1MonthName(m + 1), 8, true);
                field(b, monthUses[m], colX[std::size_t(q)], y, 1200,
                      [this, m] { return amount(months[std::size_t(m)], true); }, Align::Right);
            }
        }
        caption(b, 0, 4938, "IV  Total for quarter, add", 8);
        caption(b, 0, 5050, "lines I, II, and III.", 8);
        // Quarter totals come from the figures and are not summed from the three months above, so
        // they must have been brought up to date, as TotalMonthLiabilities does, before the print.
        for (int q = 0; q < 4; ++q)
            field(b, "?MODCT1Q" + std::to_string(q + 1) + "TOTAL", colX[std::size_t(q)], 4938, 1200,
                  [this, q] { return amount(f.quarterTotal[std::size_t(q)], true); }, Align::Right);
        caption(b, 0, 5292, "V  Total railroad retirement tax liability for the year. This should equal Part I, "
                            "line 13   .   .   .   .   .", 8);
        // Uses the column of the fourth quarter, which puts the year's total directly beneath that
        // quarter's total.
        field(b, "?MODCT1TOTALLIABILITY", colX[3], 5292, 1200, [this] { return amount(f.totalLiability, true); },
              Align::Right);
        field(b, "?FOOT", 6300, 5625, 1200, [this] { return "Form CT-1 (" + std::to_string(f.year) + ")"; });
    }

    // A quarter list with fewer than three rows gives 0 for the missing months, so figures whose
    // lists were never filled print zeros and nothing is read past the end of a list.
    void copyMonths()
    {
        // Row k of quarter q is month 3q + k.
        for (int q = 0; q < 4; ++q)
            for (int k = 0; k < 3; ++k)
                months[std::size_t(3 * q + k)] =
                    std::size_t(k) < f.quarters[std::size_t(q)].size() ? f.quarters[std::size_t(q)][std::size_t(k)].amount
                                                                      : RRAmount();
    }
};

} // namespace printct1

// The page is local and both its controls and the callback refer to it, so it must outlast the
// call to printRailroadForm. The marks are set before the band is printed because the band reads
// them.
report::FrameResult PrintCT1(Session& s, const CT1Figures& f)
{
    printct1::PageOne page(f);
    return printRailroadForm(s, page.report, {"PrintCT1", "Form CT-1.pdf"}, [&](report::ReportFrame& frame) {
        page.marks();
        frame.print("DETAIL");
    });
}

// Works like PrintCT1, with copyMonths taking the place of marks: the months must be copied before
// the band is printed, or the grid shows zeros.
report::FrameResult PrintCT1_2(Session& s, const CT1Figures& f)
{
    printct1::PageTwo page(f);
    return printRailroadForm(s, page.report, {"PrintCT1_2", "Form CT-1(2).pdf", {}, "Form CT-1"}, [&](report::ReportFrame& frame) {
        page.copyMonths();
        frame.print("DETAIL");
    });
}

void printCT1Return(Session& s, const CT1Figures& f)
{
    PrintCT1(s, f);
    if (f.line14Type == "M") {
        PrintCT1_2(s, f);
    } else {
        Print945A1(s, f);
        Print945A2(s, f);
    }
}

} // namespace tespr
