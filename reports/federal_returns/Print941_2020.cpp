// Form 941 of the April 2020 revision drawn on blank paper: three pages of the return, a fourth left
// blank, Schedule B for a semiweekly depositor and the 941-V voucher, each value in its box of the form.
#include <array>
#include <string>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/FederalFormFrame.h"
#include "reports/federal_returns/Form941.h"

namespace tespr {

namespace form941 {

using report::Align;
using report::Band;
using report::BandKind;
using report::Control;
using report::Rect;

// Height of every page band. The lowest captions start at 10200 and are 150 high, so they end at
// 10350; anything placed lower has only 150 units left before the band runs out.
constexpr int kPage = 10500;
// Rows follow each other every 300 units and a box is 260 high, which leaves a gap of 40 between
// stacked boxes. Raising kBox to kRow or more would make neighbouring boxes touch or overlap.
constexpr int kRow = 300, kBox = 260;
// 6300 + 1700 puts the right edge at 8000, the same edge the headings, the signature boxes and the
// voucher keep to.
constexpr int kAmountX = 6300, kAmountW = 1700;          // the right-hand column of amounts
// The two-column lines must fit left of the amount column: column 1 ends at 4300, the rate starts
// at 4350, and column 2 runs from 4900 to 6200, 100 short of kAmountX. Widening one of them means
// shifting those to its right.
constexpr int kCol1X = 2900, kCol1W = 1400, kRateX = 4350, kCol2X = 4900, kCol2W = 1300;

// A caption of the form's printed wording.
Control& caption(Band& b, int x, int y, std::string text, int width = 0, double size = 8, bool bold = false)
{
    Control& c = b.text("", Rect{x, y, width, 150}, std::move(text));
    c.font.size = size;
    c.font.bold = bold;
    // Fitting is asked for only when the caller gives a width. With the default of 0 the text
    // keeps its size, so a long caption without a width can run into whatever stands to its right.
    if (width > 0)
        c.fit = true;
    return c;
}

// A box of the form and the value printed in it.
Control& valueIn(Band& b, std::string name, Rect r, std::function<std::string()> value, Align a = Align::Left)
{
    // The text is inset 40 on both sides and set 60 below the top of the box, so a box 1700 wide
    // leaves 1620 for the value. The value is a callback, which lets the layout be built before
    // the figures are final.
    b.box(r);
    Control& c = b.text(std::move(name), Rect{r.x + 40, r.y + 60, r.width - 80, 150}, std::move(value), a);
    c.fit = true;
    return c;
}

// The amount is captured by reference and read when the callback runs, so changes made after the
// layout is built still show. It follows that v must outlive the report and stay at its address:
// pass a field of the figures or of the report object, not a temporary or a local copy.
template <class A>
Control& amountIn(Band& b, std::string name, Rect r, const A& v)
{
    return valueIn(b, std::move(name), r, [&v] { return trim(format(v.value(), "@n-15.2b")); }, Align::Right);
}

// The callback has to return exactly 'X' to get a mark; a '1', a lower-case 'x' or a null
// character prints as a blank. Fields that hold their flag in another form are therefore turned
// into 'X' or ' ' by the caller, as page 3 does with "1".
Control& markIn(Band& b, std::string name, Rect r, std::function<char()> mark)
{
    b.box(r);
    return b.text(std::move(name), Rect{r.x, r.y + 30, r.width, 150},
                  std::function<std::string()>([mark = std::move(mark)] { return std::string(1, mark() == 'X' ? 'X' : ' '); }),
                  Align::Center);
}

template <std::size_t N>
std::string textOf(const Str<N>& v)
{
    return clip(v.view());
}

// Every "????" of a text replaced by the year.
std::string withYear(std::string text, const std::string& year)
{
    // The search resumes behind the year just written, so inserted text is not scanned again and
    // the loop ends whatever the year contains. A text without marks comes back unchanged, which
    // makes a second pass over the same text harmless.
    for (std::size_t at = text.find("????"); at != std::string::npos; at = text.find("????", at + year.size()))
        text.replace(at, 4, year);
    return text;
}

// Day number 0 stands for no date and gives an empty string, so the box stays blank instead of
// showing a formatted zero date.
std::string dateOf(Date d) { return d.dayNumber() == 0 ? std::string() : trim(format(d, "@d1")); }

// Kept apart from footer because Schedule B needs the code but has revision and catalog wording of
// its own at the foot.
void pageCode(Band& b, std::string code)
{
    Control& c = caption(b, 0, 10150, std::move(code), 0, 10);
    c.font.family = "OCR A Extended";
}

void footer(Band& b, std::string code, int page)
{
    pageCode(b, std::move(code));
    // Page 1 passes 0 here and so prints no page number; the other callers pass 2, 3 and 4.
    if (page > 0)
        caption(b, 3700, 10200, "Page " + std::to_string(page));
    caption(b, 6400, 10200, page == 1 ? "Form 941 (Rev. 4-2020)" : "Form 941 (Rev. 4-2020)", 0, 8, true);
}

// A small arrow drawn with lines, pointing right or down from (x, y).
void arrowRight(Band& b, int x, int y)
{
    // The arrow takes up 300 by 120 units with its tip at (x + 300, y + 60). The point passed in
    // is the upper left corner of that area, not the tip.
    b.line(x, y + 60, x + 300, y + 60, 10);
    b.line(x + 220, y, x + 300, y + 60, 10);
    b.line(x + 220, y + 120, x + 300, y + 60, 10);
}
void arrowDown(Band& b, int x, int y)
{
    // Same scheme turned downward: 120 wide and 200 high, with the tip at (x + 60, y + 200).
    b.line(x + 60, y, x + 60, y + 200, 10);
    b.line(x, y + 130, x + 60, y + 200, 10);
    b.line(x + 120, y + 130, x + 60, y + 200, 10);
}

// The page-turn arrow at the foot of pages 1 and 2.
void nextArrow(Band& b)
{
    caption(b, 6900, 9750, "Next", 0, 8, true);
    // The white line lies inside the black bar: 7350 to 7700 within 7300 to 7800, at 9830, which
    // is the middle of the bar's height (9740 + 90). Moving the bar means moving the line with it,
    // or the white line disappears against the paper.
    b.box(Rect{7300, 9740, 500, 180}, report::Black);
    b.line(7350, 9830, 7700, 9830, 20, report::White);
}

// The name and EIN heading of pages 2 and 3.
void heading(Band& b, const FederalReturnFigures& f)
{
    caption(b, 0, 0, "Name (not your trade name)");
    valueIn(b, "?MODCOMPANYNAME", Rect{0, 200, 4500, kBox}, [&f] { return textOf(f.ModCompanyName); });
    caption(b, 4800, 0, "Employer identification number (EIN)");
    valueIn(b, "?MODEMPLOYERID", Rect{4800, 200, 3200, kBox}, [&f] { return textOf(f.ModEmployerID); });
}

// The nine EIN boxes of page 1 and Schedule B.
void einBoxes(Band& b, const FederalReturnFigures& f, int y)
{
    caption(b, 0, y + 40, "Employer identification number (EIN)", 0, 8, true);
    for (int i = 0; i < 9; ++i) {
        // Boxes are 220 wide at a pitch of 230, and from the third one on they shift by 120 to
        // make room for the dash. Box 2 ends at 2850, the dash stands at 2870 and box 3 starts at
        // 2980.
        const int x = 2400 + i * 230 + (i >= 2 ? 120 : 0);
        // The index is captured by value because the callback runs long after the loop has ended,
        // while f is held by reference so that the current digit is read. TAXID is indexed without
        // a check and must hold nine characters.
        valueIn(b, "?TAXID" + std::to_string(i + 1), Rect{x, y, 220, kBox},
                [&f, i] { return std::string(1, f.TAXID[std::size_t(i)]); }, Align::Center);
    }
    caption(b, 2400 + 2 * 230 + 10, y + 60, "-");
}

void quarterBoxes(Band& b, const FederalReturnFigures& f, int y, std::function<std::string()> headingText)
{
    b.box(Rect{5600, y - 50, 2400, 1450});
    // The heading comes in as a callback because the two users differ: page 1 shows a text that
    // printStep fills in with the year, Schedule B a fixed one.
    b.text("?QUARTERHEADING", Rect{5700, y, 2250, 150}, std::move(headingText)).font.bold = true;
    caption(b, 5700, y + 180, "(Check one.)");
    static const char* months[] = {"1: January, February, March", "2: April, May, June",
                                   "3: July, August, September", "4: October, November, December"};
    for (int q = 0; q < 4; ++q) {
        // QCHECK is indexed 0 to 3 in the order of the captions in months. The last mark starts at
        // y + 1170 and ends at y + 1370, just inside the frame drawn above, whose bottom is at y +
        // 1400.
        markIn(b, "?Q" + std::to_string(q + 1) + "CHECK", Rect{5750, y + 420 + q * 250, 200, 200},
               [&f, q] { return f.QCHECK[std::size_t(q)]; });
        caption(b, 6030, y + 450 + q * 250, months[q]);
    }
}

// Builds the whole layout once in the constructor and fills in the print-only fields later in
// printStep. The callbacks stored in report capture this and references to members, so an object
// of this type must not be copied or moved: the copy's report would go on reading the fields of
// the source object.
struct Report941 {
    // Not const, because printStep also clears entries that don't apply, such as the designee's
    // name when no designee is allowed. Those changes land in the caller's figures and remain
    // after printing.
    FederalReturnFigures& f;
    report::Report report{report::Paper::letter(), kFederalFormArea};

    // Print-only fields, new at every call.
    char LESSTHAN2500 = ' ', MONTHLY = ' ', SEMIWEEKLY = ' ', DESIGNEENO = ' ';
    // One character per PIN box, blank until printStep copies the digits in.
    std::array<char, 5> DP{' ', ' ', ' ', ' ', ' '};
    std::array<char, 4> YEAR{' ', ' ', ' ', ' '};
    // Each day box refers to its own element, so the array has to be filled in place. It has 31
    // elements for every month of the quarter, as the form draws 31 boxes whatever the length of
    // the month.
    std::array<std::array<Amount, 31>, 3> DAY{};   // A1..A31, B1..B31, C1..C31
    // Empty while the pages are laid out. The callbacks on page 1 read them at print time, so
    // printStep must set both before it prints that page.
    std::string title, quarterHeading;

    // The member initializers, including that of voucherTexts further down, have all run before
    // this body starts, so the page methods can safely refer to any field. The order of the calls
    // sets the order of the bands in the report; what is printed, and when, is decided in
    // printStep by band name.
    explicit Report941(FederalReturnFigures& figures) : f(figures)
    {
        report.defaultFont = report::Font{"Arial", 8};
        page1();
        page2();
        page3();
        page4();
        scheduleB();
        voucher();
    }

    // The name given here is the key printStep uses in run.print, so renaming a band means
    // changing both places.
    Band& page(const char* name) { return report.addBand(name, BandKind::Detail, kPage); }

    // The caption starts at y + 60, the same inset valueIn gives the value, which puts both on one
    // line. Its width of 6100 ends 200 before the box.
    void amountLine(Band& b, int y, std::string line, std::string name, const Amount& v)
    {
        caption(b, 0, y + 60, std::move(line), kAmountX - 200);
        amountIn(b, std::move(name), Rect{kAmountX, y, kAmountW, kBox}, v);
    }
    // The rate is just printed text. Nothing is multiplied here: both columns come ready from the
    // figures, so changing a rate string does not change the amount beside it.
    void twoColumnLine(Band& b, int y, std::string line, const char* rate, std::string name1, const Amount& v1,
                       std::string name2, const Amount& v2)
    {
        caption(b, 0, y + 60, std::move(line), kCol1X - 150);
        amountIn(b, std::move(name1), Rect{kCol1X, y, kCol1W, kBox}, v1);
        caption(b, kRateX, y + 60, rate);
        amountIn(b, std::move(name2), Rect{kCol2X, y, kCol2W, kBox}, v2);
    }

    void page1()
    {
        Band& b = page("PAGE1");
        caption(b, 0, 20, "Form", 0, 8);
        // The title is read through this because it holds the year, which is not put in until
        // printStep runs.
        Control& t = b.text("?TITLE", Rect{330, 0, 1700, 300}, std::function<std::string()>([this] { return title; }));
        t.font = report::Font{"Arial Narrow", 18, true};
        caption(b, 0, 330, "(Rev. April 2020)");
        caption(b, 2200, 40, "Employer's QUARTERLY Federal Tax Return", 0, 12, true);
        caption(b, 2200, 300, "Department of the Treasury — Internal Revenue Service");
        caption(b, 6700, 40, "OMB No. 1545-0029");

        einBoxes(b, f, 560);
        caption(b, 0, 960, "Name (not your trade name)");
        valueIn(b, "?MODCOMPANYNAME", Rect{2400, 900, 3000, kBox}, [this] { return textOf(f.ModCompanyName); });
        caption(b, 0, 1260, "Trade name (if any)");
        valueIn(b, "?MODTRADENAME", Rect{2400, 1200, 3000, kBox}, [this] { return textOf(f.ModTradeName); });
        caption(b, 0, 1560, "Address");
        valueIn(b, "?MODADDRESS", Rect{2400, 1500, 2000, kBox}, [this] { return textOf(f.ModAddress); });
        valueIn(b, "?MODADDRESS2", Rect{4450, 1500, 950, kBox}, [this] { return textOf(f.ModAddress2); }, Align::Right);
        caption(b, 2400, 1770, "Number          Street", 0, 6);
        caption(b, 4450, 1770, "Suite or room number", 0, 6);
        valueIn(b, "?MODCITY", Rect{2400, 1900, 1800, kBox}, [this] { return textOf(f.ModCity); });
        valueIn(b, "?MODSTATE", Rect{4250, 1900, 350, kBox}, [this] { return textOf(f.ModState); });
        valueIn(b, "?MODZIP", Rect{4650, 1900, 750, kBox}, [this] { return textOf(f.ModZip); });
        caption(b, 2400, 2170, "City", 0, 6);
        caption(b, 4250, 2170, "State", 0, 6);
        caption(b, 4650, 2170, "ZIP code", 0, 6);
        quarterBoxes(b, f, 560, [this] { return quarterHeading; });

        caption(b, 0, 2450, "Part 1:   Answer these questions for this quarter.", 0, 9, true);
        int y = 2750;
        // Too long for one line even at the smallest size: two lines, as the form prints it.
        caption(b, 0, y - 10, "1  Number of employees who received wages, tips, or other compensation for the pay period",
                kAmountX - 200);
        // Indented by 150 and narrowed by the same amount, so both lines of the caption end at
        // 6100.
        caption(b, 150, y + 130,
                "including: Mar. 12 (Quarter 1), June 12 (Quarter 2), Sept. 12 (Quarter 3), or Dec. 12 (Quarter 4)",
                kAmountX - 350);
        // A count of zero leaves the box empty rather than printing 0.
        valueIn(b, "?MOD941_1", Rect{kAmountX, y, kAmountW, kBox},
                [this] { return f.Mod941_1 == 0 ? std::string() : std::to_string(f.Mod941_1); }, Align::Right);
        amountLine(b, y += kRow, "2  Wages, tips, and other compensation", "?MOD941_2", f.Mod941_2);
        amountLine(b, y += kRow, "3  Federal income tax withheld from wages, tips, and other compensation", "?MOD941_3",
                   f.Mod941_3);
        y += kRow;
        caption(b, 0, y + 60,
                "4  If no wages, tips, and other compensation are subject to social security or Medicare tax", 5000);
        caption(b, 5100, y + 60, "Check and go to line 6.", 1150);
        // Taking the first character of an empty text would be out of range, hence the test.
        // Before the page prints, printStep has already emptied any value other than "X".
        markIn(b, "?MOD941_4", Rect{kAmountX, y, 220, 220}, [this] { return f.Mod941_4.view().empty() ? ' ' : f.Mod941_4.view()[0]; });
        y += kRow;
        caption(b, kCol1X + 400, y + 60, "Column 1", 0, 8, true);
        caption(b, kCol2X + 400, y + 60, "Column 2", 0, 8, true);
        twoColumnLine(b, y += kRow, "5a  Taxable social security wages", "x  .124 =", "?MOD941_5A1", f.Mod941_5a1,
                      "?MOD941_5A2", f.Mod941_5a2);
        twoColumnLine(b, y += kRow, "5a (i)  Qualified sick leave wages", "x  .062 =", "?MOD941_5AI1", f.Mod941_5ai1,
                      "?MOD941_5AI2", f.Mod941_5ai2);
        twoColumnLine(b, y += kRow, "5a (ii)  Qualified family leave wages", "x  .062 =", "?MOD941_5AII1",
                      f.Mod941_5aii1, "?MOD941_5AII2", f.Mod941_5aii2);
        twoColumnLine(b, y += kRow, "5b  Taxable social security tips", "x  .124 =", "?MOD941_5B1", f.Mod941_5b1,
                      "?MOD941_5B2", f.Mod941_5b2);
        twoColumnLine(b, y += kRow, "5c  Taxable Medicare wages & tips", "x  .029 =", "?MOD941_5C1", f.Mod941_5c1,
                      "?MOD941_5C2", f.Mod941_5c2);
        twoColumnLine(b, y += kRow, "5d  Taxable wages & tips subject to Additional Medicare Tax withholding",
                      "x  .009 =", "?MOD941_5D1", f.Mod941_5d1, "?MOD941_5D2", f.Mod941_5d2);
        amountLine(b, y += kRow,
                   "5e  Total social security and Medicare taxes. Add Column 2 from lines 5a, 5a(i), 5a(ii), 5b, 5c, and 5d",
                   "?MOD941_5E", f.Mod941_5e);
        amountLine(b, y += kRow, "5f  Section 3121(q) Notice and Demand—Tax due on unreported tips", "?MOD941_5F",
                   f.Mod941_5f);
        amountLine(b, y += kRow, "6  Total taxes before adjustments. Add lines 3, 5e, and 5f", "?MOD941_6", f.Mod941_6);
        // The step has to happen in this call, since the box on the next line uses the advanced y.
        caption(b, 0, (y += kRow) + 60, "7  Current quarter's adjustment for fractions of cents", kAmountX - 200);
        amountIn(b, "?MOD941_7", Rect{kAmountX, y, kAmountW, kBox}, f.Mod941_7);
        amountLine(b, y += kRow, "8  Current quarter's adjustment for sick pay", "?MOD941_8", f.Mod941_8);
        amountLine(b, y += kRow, "9  Current quarter's adjustments for tips and group-term life insurance", "?MOD941_9",
                   f.Mod941_9);
        amountLine(b, y += kRow, "10  Total taxes after adjustments. Combine lines 6 through 9", "?MOD941_10",
                   f.Mod941_10);
        amountLine(b, y += kRow,
                   "11a  Qualified small business payroll tax credit for increasing research activities. Attach Form 8974",
                   "?MOD941_11A", f.Mod941_11a);
        amountLine(b, y += kRow,
                   "11b  Nonrefundable portion of credit for qualified sick and family leave wages from Worksheet 1",
                   "?MOD941_11B", f.Mod941_11b);
        amountLine(b, y += kRow, "11c  Nonrefundable portion of employee retention credit from Worksheet 1",
                   "?MOD941_11C", f.Mod941_11c);
        caption(b, 0, 9700, "You MUST complete all three pages of Form 941 and SIGN it.", 0, 8, true);
        nextArrow(b);
        caption(b, 0, 9950, "For Privacy Act and Paperwork Reduction Act Notice, see the separate instructions.", 0, 7);
        caption(b, 3700, 9950, "Cat. No. 17001Z", 0, 7);
        footer(b, "950120", 0);
    }

    void page2()
    {
        Band& b = page("PAGE2");
        heading(b, f);
        // Eleven rows run from 700 to 3700, and the last box ends at 3960. Part 2 begins at a
        // fixed 4100, so unlike on page 1 another row does not fit without moving everything
        // below.
        int y = 700;
        amountLine(b, y, "11d  Total nonrefundable credits. Add lines 11a, 11b, and 11c", "?MOD941_11D", f.Mod941_11d);
        amountLine(b, y += kRow, "12  Total taxes after adjustments and nonrefundable credits. Subtract line 11d from line 10",
                   "?MOD941_12", f.Mod941_12);
        amountLine(b, y += kRow,
                   "13a  Total deposits for this quarter, including overpayment applied from a prior quarter and "
                   "overpayments applied from Form 941-X, 941-X (PR), 944-X, or 944-X (SP) filed in the current quarter",
                   "?MOD941_13A", f.Mod941_13a);
        amountLine(b, y += kRow, "13b  Reserved for future use", "?MOD941_13B", f.Mod941_13b);
        amountLine(b, y += kRow, "13c  Refundable portion of credit for qualified sick and family leave wages from Worksheet 1",
                   "?MOD941_13C", f.Mod941_13c);
        amountLine(b, y += kRow, "13d  Refundable portion of employee retention credit from Worksheet 1", "?MOD941_13D",
                   f.Mod941_13d);
        amountLine(b, y += kRow, "13e  Total deposits and refundable credits. Add lines 13a, 13c, and 13d", "?MOD941_13E",
                   f.Mod941_13e);
        amountLine(b, y += kRow, "13f  Total advances received from filing Form(s) 7200 for the quarter", "?MOD941_13F",
                   f.Mod941_13f);
        amountLine(b, y += kRow,
                   "13g  Total deposits and refundable credits less advances. Subtract line 13f from line 13e",
                   "?MOD941_13G", f.Mod941_13g);
        amountLine(b, y += kRow, "14  Balance due. If line 12 is more than line 13g, enter the difference and see instructions",
                   "?MOD941_14", f.Mod941_14);
        y += kRow;
        caption(b, 0, y + 60, "15  Overpayment. If line 13g is more than line 12, enter the difference", 3100);
        // The box is narrower and further left than in the other rows, ending at 4800, because the
        // two choices for the overpayment share the line with it at 5000 and 6600.
        amountIn(b, "?MOD941_15", Rect{3300, y, 1500, kBox}, f.Mod941_15);
        markIn(b, "?MOD941_15APPLY", Rect{5000, y + 20, 200, 200}, [this] { return f.MOD941_15APPLY; });
        caption(b, 5250, y + 60, "Apply to next return.");
        markIn(b, "?MOD941_15REFUND", Rect{6600, y + 20, 200, 200}, [this] { return f.MOD941_15REFUND; });
        caption(b, 6850, y + 60, "Send a refund.");

        caption(b, 0, 4100, "Part 2:   Tell us about your deposit schedule and tax liability for this quarter.", 0, 9, true);
        caption(b, 0, 4420, "16  Check one:", 0, 8, true);
        // This mark and those for MONTHLY and SEMIWEEKLY read fields of this object, not the
        // figures. printStep derives them from DepositSchedule after page 1 and before page 2.
        markIn(b, "?LESSTHAN2500", Rect{900, 4400, 200, 200}, [this] { return LESSTHAN2500; });
        b.multiLine("", Rect{1200, 4420, 6800, 500}, [] {
            return std::string("Line 12 on this return is less than $2,500 or line 12 on the return for the prior quarter "
                               "was less than $2,500, and you didn't incur a $100,000 next-day deposit obligation during "
                               "the current quarter.");
        });
        markIn(b, "?MONTHLY", Rect{900, 5000, 200, 200}, [this] { return MONTHLY; });
        b.multiLine("", Rect{1200, 5020, 6800, 350}, [] {
            return std::string("You were a monthly schedule depositor for the entire quarter. Enter your tax liability "
                               "for each month and total liability for the quarter, then go to Part 3.");
        });
        const char* months[] = {"Month 1", "Month 2", "Month 3", "Total liability for quarter"};
        // Pointers to the fields, so that amountIn binds to the figures themselves and not to
        // copies in this local array, which is gone by the time the page prints. The three arrays
        // are matched by position and must be kept in the same order.
        const Amount* amounts[] = {&f.Mod941_16_1, &f.Mod941_16_2, &f.Mod941_16_3, &f.Mod941_16T};
        const char* names[] = {"?MOD941_16_1", "?MOD941_16_2", "?MOD941_16_3", "?MOD941_16T"};
        for (int m = 0; m < 4; ++m) {
            caption(b, 1400, 5460 + m * 300, months[m], 0, 8, m == 3);
            amountIn(b, names[m], Rect{3300, 5400 + m * 300, 1500, kBox}, *amounts[m]);
        }
        markIn(b, "?SEMIWEEKLY", Rect{900, 6700, 200, 200}, [this] { return SEMIWEEKLY; });
        b.multiLine("", Rect{1200, 6720, 6800, 350}, [] {
            return std::string("You were a semiweekly schedule depositor for any part of this quarter. Complete Schedule B "
                               "(Form 941), Report of Tax Liability for Semiweekly Schedule Depositors, and attach it to Form 941.");
        });
        caption(b, 0, 9700, "You MUST complete all three pages of Form 941 and SIGN it.", 0, 8, true);
        nextArrow(b);
        footer(b, "950220", 2);
    }

    void page3()
    {
        Band& b = page("PAGE3");
        heading(b, f);
        caption(b, 0, 700, "Part 3:   Tell us about your business. If a question does NOT apply to your business, leave it blank.",
                0, 9, true);
        caption(b, 0, 1060, "17  If your business has closed or you stopped paying wages", 6000);
        // The figures hold this flag as "1", whereas markIn accepts nothing but 'X', so it is
        // translated here. The seasonal employer flag below is handled alike; ThirdPartyYes
        // already holds "X".
        markIn(b, "?MODNOMORERETURNS", Rect{kAmountX, 1000, 220, 220}, [this] { return f.ModNoMoreReturns.view() == "1" ? 'X' : ' '; });
        caption(b, 300, 1360, "enter the final date you paid wages");
        valueIn(b, "?MODFINALWAGEDATE", Rect{2800, 1300, 1200, kBox}, [this] { return dateOf(f.ModFinalWageDate); });
        caption(b, 0, 1660, "18  If you're a seasonal employer and you don't have to file a return for every quarter of the year",
                6000);
        markIn(b, "?MODSEASONALEMPLOYER", Rect{kAmountX, 1600, 220, 220},
               [this] { return f.ModSeasonalEmployer.view() == "1" ? 'X' : ' '; });
        int y = 1900;
        // The rows come from a shared table, where l.value is a pointer to member that picks the
        // amount out of f. Starting at 1900, seven rows end at 3960; an eighth would run into Part
        // 4 at 4100.
        for (const auto& l : form941Lines19To25()) {
            amountLine(b, y, l.caption, l.use, f.*l.value);
            y += kRow;
        }

        caption(b, 0, 4100, "Part 4:   May we speak with your third-party designee?", 0, 9, true);
        caption(b, 0, 4400,
                "Do you want to allow an employee, a paid tax preparer, or another person to discuss this return with "
                "the IRS? See the instructions for details.",
                8000);
        markIn(b, "?THIRDPARTYYES", Rect{300, 4700, 200, 200}, [this] { return f.ThirdPartyYes.view() == "X" ? 'X' : ' '; });
        caption(b, 550, 4730, "Yes.");
        caption(b, 1000, 4730, "Designee's name and phone number");
        valueIn(b, "?DESIGNEENAME", Rect{3300, 4700, 3000, kBox}, [this] { return textOf(f.DesigneeName); });
        valueIn(b, "?DESIGNEEPHONE", Rect{6400, 4700, 1600, kBox}, [this] { return textOf(f.DesigneePhone); });
        caption(b, 1000, 5060, "Select a 5-digit personal identification number (PIN) to use when talking to the IRS.", 5300);
        // Five boxes at a pitch of 320, the last ending at 7980. They show DP rather than the PIN
        // in the figures, so that a short PIN has a blank for each missing digit.
        for (int i = 0; i < 5; ++i)
            valueIn(b, "?DP" + std::to_string(i + 1), Rect{6400 + i * 320, 5000, 300, kBox},
                    [this, i] { return std::string(1, DP[std::size_t(i)]); }, Align::Center);
        markIn(b, "?DESIGNEENO", Rect{300, 5400, 200, 200}, [this] { return DESIGNEENO; });
        caption(b, 550, 5430, "No.");

        caption(b, 0, 5800, "Part 5:   Sign here. You MUST complete all three pages of Form 941 and SIGN it.", 0, 9, true);
        b.multiLine("", Rect{0, 6050, 8000, 300}, [] {
            return std::string("Under penalties of perjury, I declare that I have examined this return, including "
                               "accompanying schedules and statements, and to the best of my knowledge and belief, it is "
                               "true, correct, and complete. Declaration of preparer (other than taxpayer) is based on all "
                               "information of which preparer has any knowledge.");
        });
        caption(b, 0, 6560, "Sign your name here", 900);
        caption(b, 1000, 6500, "X", 0, 14, true);   // the mark beside the signature line
        b.line(1300, 6700, 4100, 6700);
        caption(b, 4300, 6420, "Print your name here");
        valueIn(b, "?PRINTEDNAMETITLE", Rect{5600, 6350, 2400, kBox}, [this] { return textOf(f.PrintedNameTitle); });
        caption(b, 4300, 6720, "Print your title here");
        valueIn(b, "?SIGNERTITLE", Rect{5600, 6650, 2400, kBox}, [this] { return textOf(f.SignerTitle); });
        caption(b, 0, 7060, "Date");
        valueIn(b, "?DATESIGNED", Rect{600, 7000, 1200, kBox}, [this] { return dateOf(f.DateSigned); });
        caption(b, 4300, 7060, "Best daytime phone");
        valueIn(b, "?SIGNERPHONE", Rect{5600, 7000, 2400, kBox}, [this] { return textOf(f.SignerPhone); });

        caption(b, 0, 7500, "Paid Preparer Use Only", 0, 9, true);
        caption(b, 5200, 7500, "Check if you're self-employed");
        // Drawn without a value, as are the preparer's boxes in the table below: nothing in the
        // figures is bound to them.
        b.box(Rect{7700, 7480, 200, 200});
        const struct {
            const char* text;
            Rect box;
        } preparer[] = {
            {"Preparer's name", {1800, 7750, 3000, kBox}}, {"PTIN", {5600, 7750, 2400, kBox}},
            {"Preparer's signature", {1800, 8050, 3000, kBox}}, {"Date", {5600, 8050, 1200, kBox}},
            {"Firm's name (or yours if self-employed)", {1800, 8350, 3000, kBox}}, {"EIN", {5600, 8350, 2400, kBox}},
            {"Address", {1800, 8650, 3000, kBox}}, {"Phone", {5600, 8650, 2400, kBox}},
            {"City", {1800, 8950, 1700, kBox}}, {"State", {3900, 8950, 400, kBox}}, {"ZIP code", {5600, 8950, 1200, kBox}},
        };
        for (const auto& p : preparer) {
            // The caption's place follows from the x of its box. Boxes left of 5000 have it at 0,
            // apart from State, recognised by its x of 3900, whose caption stands at 3550 behind
            // the City box; the rest have it at 4900. If the State box is moved, the test for 3900
            // must change with it.
            caption(b, p.box.x < 5000 ? (p.box.x == 3900 ? 3550 : 0) : 4900, p.box.y + 60, p.text, p.box.x < 5000 ? 1750 : 650, 7);
            b.box(p.box);
        }
        footer(b, "950920", 3);
    }

    void page4()
    {
        Band& b = page("PAGE4");
        caption(b, 2700, 5000, "This page intentionally left blank", 0, 10);
        footer(b, "951020", 4);
    }

    void scheduleB()
    {
        Band& b = page("SCHEDULEB");
        caption(b, 0, 20, "Schedule B (Form 941):", 0, 12, true);
        caption(b, 2700, 20, "Report of Tax Liability for Semiweekly Schedule Depositors", 0, 11, true);
        caption(b, 0, 300, "(Rev. January 2017)");
        caption(b, 2700, 300, "Department of the Treasury — Internal Revenue Service");
        caption(b, 6700, 300, "OMB No. 1545-0029");
        einBoxes(b, f, 560);
        caption(b, 0, 960, "Name (not your trade name)");
        valueIn(b, "?MODCOMPANYNAME", Rect{2400, 900, 3000, kBox}, [this] { return textOf(f.ModCompanyName); });
        caption(b, 0, 1260, "Calendar year", 0, 8, true);
        // The year is split into characters by printStep, which fills YEAR just before this page
        // prints.
        for (int i = 0; i < 4; ++i)
            valueIn(b, "?YEAR" + std::to_string(i + 1), Rect{2400 + i * 230, 1200, 220, kBox},
                    [this, i] { return std::string(1, YEAR[std::size_t(i)]); }, Align::Center);
        quarterBoxes(b, f, 560, [] { return std::string("Report for this Quarter..."); });

        const char* letters = "ABC";
        const Amount* totals[] = {&f.ModATotal, &f.ModBTotal, &f.ModCTotal};
        for (int m = 0; m < 3; ++m) {
            // The month blocks start at 2200, 4600 and 7000. Eight rows of 240 put the total 1920
            // below the top, so the third block ends at 9140, clear of the quarter's total at
            // 9500.
            const int top = 2200 + m * 2400;
            caption(b, 0, top + 60, "Month " + std::to_string(m + 1), 0, 9, true);
            for (int d = 1; d <= 31; ++d) {
                // Days run down columns of eight. Day 17 gives 16 / 8 = 2 and 16 % 8 = 0, so it
                // heads the third column at x = 4300; day 31 lands in the fourth column, seventh
                // row. The integer division must come before the multiplication by 1800, or the
                // columns would no longer line up.
                const int x = 700 + (d - 1) / 8 * 1800, y = top + (d - 1) % 8 * 240;
                caption(b, x, y + 40, std::to_string(d), 0, 7).align = Align::Left;
                // Binds the box to the element of DAY, which is still zero here; scheduleBBoxes
                // puts the amounts in later. The control names run from ?A1 to ?C31.
                amountIn(b, std::string("?") + letters[m] + std::to_string(d), Rect{x + 250, y, 1450, 220},
                         DAY[std::size_t(m)][std::size_t(d - 1)]);
            }
            caption(b, 3200, top + 8 * 240 + 40, "Tax liability for Month " + std::to_string(m + 1), 0, 8, true);
            arrowRight(b, 5500, top + 8 * 240 + 50);   // to the month's total
            // The total is taken from the figures and is not added up from the day boxes, so the
            // two agree only if the figures do.
            amountIn(b, std::string("?MOD") + letters[m] + "TOTAL", Rect{5950, top + 8 * 240, 1450, 220}, *totals[m]);
        }
        caption(b, 2600, 9560, "Total liability for the quarter", 0, 9, true);
        arrowRight(b, 5500, 9570);
        amountIn(b, "?MODABCTOTAL", Rect{5950, 9500, 1450, kBox}, f.ModABCTotal);
        caption(b, 0, 9850, "Total must equal line 12 on Form 941 or line 10 on Form 941-SS.", 0, 7);
        caption(b, 3700, 10200, "Cat. No. 11967Q", 0, 7);
        caption(b, 5400, 10200, "Schedule B (Form 941) (Rev. 1-2017)", 0, 7, true);
        caption(b, 5400, 10050, "Rev. 1-2018", 0, 6);
        pageCode(b, "990311");
    }

    std::array<std::string, 3> voucherTexts{
        "Box 3—Tax period. Darken the circle identifying the quarter for which the payment is made: 1st Quarter "
        "????, for January, February, and March;",
        "2nd Quarter ????, for April, May, and June; 3rd Quarter ????, for July, August, and September;",
        "4th Quarter ????, for October, November, and December. Darken only one circle.",
    };

    void voucher()
    {
        Band& b = page("VOUCHER");
        caption(b, 0, 0, "Form 941-V, Payment Voucher", 0, 12, true);
        caption(b, 0, 400, "Purpose of Form", 0, 10, true);
        b.multiLine("", Rect{0, 650, 8000, 500}, [] {
            return std::string("Complete Form 941-V if you're making a payment with Form 941. We will use the completed "
                               "voucher to credit your payment more promptly and accurately, and to improve our service to you.");
        });
        caption(b, 0, 1200, "Specific Instructions", 0, 10, true);
        b.multiLine("", Rect{0, 1450, 8000, 450}, [] {
            return std::string("Box 1—Employer identification number (EIN). If you don't have an EIN, you may apply for "
                               "one online. Box 2—Amount paid. Enter the amount paid with Form 941.");
        });
        for (int i = 0; i < 3; ++i)
            b.multiLine("?VOUCHERTEXT" + std::to_string(i + 1), Rect{0, 2000 + i * 400, 8000, 400},
                        [this, i] { return voucherTexts[std::size_t(i)]; });
        b.multiLine("", Rect{0, 3300, 8000, 600}, [] {
            return std::string("Box 4—Name and address. Enter your name and address as shown on Form 941. Enclose your "
                               "check or money order made payable to \"United States Treasury.\" Don't send cash. Don't "
                               "staple Form 941-V or your payment to Form 941 (or to each other).");
        });
        // The cut line is made of forty dashes, 100 long with gaps of 100, the last ending at
        // 7900.
        for (int x = 0; x < 8000; x += 200)
            b.line(x, 5600, x + 100, 5600);
        arrowDown(b, 0, 5680);
        caption(b, 2000, 5720, "Detach Here and Mail With Your Payment and Form 941.", 0, 8, true);
        arrowDown(b, 7850, 5680);

        caption(b, 0, 6000, "941-V", 0, 16, true);
        caption(b, 1500, 6000, "Payment Voucher", 0, 12, true);
        caption(b, 1500, 6250, "Don't staple this voucher or your payment to Form 941.");
        caption(b, 6300, 6000, "OMB No. 1545-0029");
        // Year 0 leaves the box blank. valueIn returns the text control, so the larger font set at
        // the end applies to the value and not to the frame.
        valueIn(b, "?MODYEAR", Rect{7100, 6250, 900, 300},
                [this] { return f.ModYear == 0 ? std::string() : std::to_string(f.ModYear); }, Align::Center)
            .font = report::Font{"Arial", 14, true};
        caption(b, 0, 6700, "1  Enter your employer identification number (EIN).", 3300);
        b.box(Rect{0, 6950, 2600, 300});
        caption(b, 3500, 6700, "2  Enter the amount of your payment.", 4400, 8, true);
        caption(b, 4400, 6960, "Dollars");
        b.box(Rect{5200, 6950, 1800, 300});
        caption(b, 7050, 6960, "Cents", 0, 6);
        b.box(Rect{7050, 6950, 950, 300});
        caption(b, 0, 7500, "3  Tax Period");
        const char* quarters[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
        for (int q = 0; q < 4; ++q) {
            // Two by two, filled across: q % 2 picks the column and q / 2 the row. The third
            // quarter (q = 2) therefore stands at x = 100, y = 8200, below the first.
            b.box(Rect{100 + q % 2 * 1200, 7800 + q / 2 * 400, 180, 180});
            caption(b, 330 + q % 2 * 1200, 7820 + q / 2 * 400, quarters[q]);
        }
        caption(b, 2700, 7500, "4  Enter your business name (individual name if sole proprietor).");
        b.box(Rect{2700, 7750, 5300, 300});
        caption(b, 2700, 8100, "Enter your address.");
        b.box(Rect{2700, 8350, 5300, 300});
        caption(b, 2700, 8700, "Enter your city, state, and ZIP code; or your city, foreign country name, foreign "
                               "province/county, and foreign postal code.", 5300);
        b.box(Rect{2700, 8950, 5300, 300});
    }

    // The print step of the frame: the print-only boxes from the figures, then the pages.
    void printStep(FederalFormRun& run)
    {
        const std::string year = std::to_string(f.ModYear);
        // Done ahead of the voucher-only exit because both kinds of run print the voucher. Once
        // replaced, the marks are gone, so a further run on the same object keeps the year first
        // written.
        for (auto& text : voucherTexts)
            text = withYear(text, year);
        // A voucher-only run leaves here, before any of the steps below that change the figures.
        if (run.voucherOnly) {
            run.print("VOUCHER");
            return;
        }
        // Both texts are read while page 1 prints, so they must be set before that call.
        title = "941 for " + year + ":";
        quarterHeading = "Report for this Quarter of " + year;
        // Anything but exactly "X" is emptied in the figures themselves, so that the first
        // character of some other value can't print as a mark.
        if (f.Mod941_4.view() != "X")
            f.Mod941_4 = "";
        run.print("PAGE1");

        // All three are cleared first, so that a repeated run can't leave two marks. The branches
        // below then set exactly one.
        LESSTHAN2500 = MONTHLY = SEMIWEEKLY = ' ';
        if (f.DepositSchedule == 'S') {
            SEMIWEEKLY = 'X';
        } else if (f.DepositSchedule == 'M') {
            MONTHLY = 'X';
        } else {
            LESSTHAN2500 = 'X';
            f.Mod941_16_1 = f.Mod941_16_2 = f.Mod941_16_3 = f.Mod941_16T = 0;
        }
        if (f.ThirdPartyYes.view() == "X") {
            DESIGNEENO = ' ';
            // The PIN is spread from the left: "123" gives '1', '2', '3' and two blanks, while
            // characters past the fifth are dropped. The bound check keeps a short PIN from being
            // read past its end.
            const std::string pin = std::string(f.DesigneePIN.view());
            for (std::size_t i = 0; i < DP.size(); ++i)
                DP[i] = i < pin.size() ? pin[i] : ' ';
        } else {
            // Without a designee, the name, phone and PIN are wiped so that page 3 can't show
            // details left over in the figures beside a marked "No". DP is blanked too, since the
            // PIN boxes read it and not the figures.
            f.DesigneeName = f.DesigneePhone = "";
            f.DesigneePIN = "";
            f.ThirdPartyYes = "";
            DP.fill(' ');
            DESIGNEENO = 'X';
        }
        run.print("PAGE2");
        run.print("PAGE3");
        run.print("PAGE4");

        // Schedule B is printed for a semiweekly depositor whose total for the quarter is not
        // zero; otherwise the run goes from page 4 straight to the voucher. YEAR and DAY are used
        // by that page alone, so they are filled only here, before it prints.
        if (f.DepositSchedule == 'S' && !f.ModABCTotal.isZero()) {
            for (std::size_t i = 0; i < YEAR.size(); ++i)
                YEAR[i] = i < year.size() ? year[i] : ' ';
            scheduleBBoxes(f, DAY);
            run.print("SCHEDULEB");
        }
        run.print("VOUCHER");
    }
};

} // namespace form941

void Print941_2020(Session& s, FederalReturnFigures& f)
{
    // r has to live until printFederalForm returns, because the frame is handed a reference to its
    // report and a callback that uses r by reference. The layout is complete at this point, and
    // the print-only fields are filled when the frame calls printStep.
    form941::Report941 r(f);
    printFederalForm(s, r.report, {.procedure = "Print941_2020", .caption = "Form 941", .pdfName = "Form 941.pdf",
                                    .voucherPdfName = "Form 941-V.pdf"},
                     [&](FederalFormRun& run) { r.printStep(run); });
}

} // namespace tespr
