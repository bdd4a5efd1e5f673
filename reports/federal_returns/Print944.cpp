// Form 944 drawn on blank paper: the two pages of the return and the 944-V voucher, each value in its box
// of the form; or the voucher alone.
#include <functional>
#include <string>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/FederalFormFrame.h"
#include "reports/federal_returns/FormDrawing.h"
#include "reports/federal_returns/Form944Figures.h"

namespace tespr {

namespace print944 {

using formdrawing::amountIn;
using formdrawing::caption;
using formdrawing::dateOf;
using formdrawing::markIn;
using formdrawing::textOf;
using formdrawing::valueIn;
using formdrawing::withYear;
using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

// The bands are addressed on one grid, and kPage is handed to each of the three. The lowest text,
// at 9800 with a height of 150, ends at 9950 and so stays inside it.
constexpr int kPage = 10000;
// The right column ends at 6300 + 1700 = 8000, the same edge the voucher's widest boxes reach.
// Column 1 ends at 4300 and column 2 at 6200, so an amount in column 2 stops 100 short of the
// right column.
constexpr int kRight = 6300, kRightW = 1700, kCol1 = 2900, kCol1W = 1400, kCol2 = 4900, kCol2W = 1300, kH = 260;

// The report of one run: its bands bound to the figures and to the run's own marks.
struct Form944Report {
    // Held by reference: the lambdas in the bands read the figures through it when they are
    // called, not when the bands are laid out. The figures must therefore outlive this report.
    Form944Figures& f;
    report::Report report{report::Paper::letter(), kFederalFormArea};
    std::string year;   // "(2024)" beside the form number
    bool lessThan2500 = false;
    std::string pin;    // the PIN boxes: blank without a designee

    // Lays out the three bands and prints nothing. The lambdas stored in them capture this, so the
    // object has to stay where it was built; a copy or a move would leave them pointing at the old
    // one. The figures may still change between this call and the printing.
    explicit Form944Report(Form944Figures& figures) : f(figures)
    {
        report.defaultFont = report::Font{"Arial", 8};
        pageOne();
        pageTwo();
        voucher();
    }

    // Gives the bare year, such as "2024", whereas the year member carries parentheses. It reads f
    // on each call, so the voucher shows the year as it stands at print time.
    std::function<std::string()> yearText() const
    {
        return [this] { return std::to_string(f.Mod944Year); };
    }

    void pageOne()
    {
        Band& b = report.addBand("PAGE1", BandKind::Detail, kPage);
        caption(b, 0, 0, "Form", 0, 8);
        b.text("?MODYEAR", Rect{300, 0, 1800, 300}, std::function<std::string()>([this] {
                   return "944 for " + std::to_string(f.Mod944Year) + ":";
               })).font.size = 16;
        // The year member is still empty while the band is being built. Capturing this rather than
        // the string lets the box pick up the text the run sets later.
        b.text("?STRING202", Rect{300, 320, 800, 150}, std::function<std::string()>([this] { return year; }));
        caption(b, 2400, 0, "Employer's ANNUAL Federal Tax Return", 0, 12, true);
        caption(b, 2400, 300, "Department of the Treasury — Internal Revenue Service", 0, 8);
        caption(b, 400, 620, "Employer identification number (EIN)", 1900);
        for (int i = 0; i < 9; ++i) {
            // From the third digit on, 120 is added to leave room for the dash after the two-digit
            // prefix. Box 1 starts at 2630 and ends at 2850, box 2 starts at 2400 + 460 + 120 =
            // 2980, and the last one starts at 4360.
            const int x = 2400 + i * 230 + (i >= 2 ? 120 : 0);
            // The index i is captured by value because the lambda is called long after the loop
            // has ended. It reads TAXID at 0 to 8 with no length test, so nine characters must be
            // in place before the page is printed.
            valueIn(b, "?TAXID" + std::to_string(i + 1), Rect{x, 560, 220, kH},
                    [this, i] { return std::string(1, f.TAXID[static_cast<std::size_t>(i)]); }, Align::Center);
        }
        caption(b, 2320 + 2 * 230 + 40, 600, "-");
        caption(b, 400, 960, "Name (not your trade name)", 1900);
        valueIn(b, "?MODCOMPANYNAME", Rect{2400, 900, 3000, kH}, textOf(f.Mod944CompanyName));
        caption(b, 400, 1260, "Trade name (if any)", 1900);
        valueIn(b, "?MODTRADENAME", Rect{2400, 1200, 3000, kH}, textOf(f.Mod944TradeName));
        caption(b, 400, 1560, "Address", 1900);
        valueIn(b, "?MODADDRESS", Rect{2400, 1500, 2000, kH}, textOf(f.Mod944Address));
        valueIn(b, "?MODADDRESS2", Rect{4450, 1500, 950, kH}, textOf(f.Mod944Address2));
        caption(b, 2400, 1780, "Number and street", 2000, 6);
        caption(b, 4450, 1780, "Suite or room number", 950, 6);
        valueIn(b, "?MODCITY", Rect{2400, 1900, 1800, kH}, textOf(f.Mod944City));
        valueIn(b, "?MODSTATE", Rect{4250, 1900, 350, kH}, textOf(f.Mod944State));
        valueIn(b, "?MODZIP", Rect{4650, 1900, 750, kH}, textOf(f.Mod944Zip));
        caption(b, 2400, 2180, "City", 1800, 6);
        caption(b, 4250, 2180, "State", 350, 6);
        caption(b, 4650, 2180, "ZIP code", 750, 6);

        caption(b, 0, 2450, "Part 1: Answer these questions for this year.", 0, 9, true);
        int y = 2700;
        // Prints one line of the return, text on the left and amount in the right column, then
        // moves y down by 300. It captures y by reference, so the rows written by hand below and
        // the taxed helper carry on from the same position.
        auto right = [&](const char* text, const std::string& use, const Amount& v) {
            caption(b, 0, y + 60, text, kRight - 200);
            amountIn(b, use, Rect{kRight, y, kRightW, kH}, v);
            y += 300;
        };
        right("1  Wages, tips, and other compensation", "?MOD944_1", f.Mod944_1);
        right("2  Federal income tax withheld from wages, tips, and other compensation", "?MOD944_2", f.Mod944_2);
        caption(b, 0, y + 60, "3  If no wages, tips, and other compensation are subject to social security or "
                              "Medicare tax, check here",
                kRight - 200);
        // Only "X" marks the box. The print run empties the field when it holds something else, so
        // field and paper agree afterwards.
        markIn(b, "?MOD944_3", Rect{kRight, y, 220, 220}, [this] { return clip(f.Mod944_3.view()) == "X"; });
        y += 300;
        caption(b, kCol1, y + 60, "Column 1", kCol1W);
        caption(b, kCol2, y + 60, "Column 2", kCol2W);
        y += 300;
        // Prints a wage, its rate and its tax in one row. The rate is plain text and nothing is
        // multiplied here: the tax must already be worked out in the figures. The use name gets
        // "1" for the wage and "2" for the tax, so "?MOD944_4A" becomes ?MOD944_4A1 and
        // ?MOD944_4A2.
        auto taxed = [&](const char* text, const std::string& use, const Amount& wages, const char* rate,
                         const Amount& tax) {
            caption(b, 0, y + 60, text, kCol1 - 100);
            amountIn(b, use + "1", Rect{kCol1, y, kCol1W, kH}, wages);
            // The rate goes in the gap between the columns: it starts at 4350 and is 4900 - 2900 -
            // 1400 - 100 = 500 wide, which leaves 50 free on either side.
            caption(b, kCol1 + kCol1W + 50, y + 60, rate, kCol2 - kCol1 - kCol1W - 100);
            amountIn(b, use + "2", Rect{kCol2, y, kCol2W, kH}, tax);
            y += 300;
        };
        taxed("4a  Taxable social security wages", "?MOD944_4A", f.Mod944_4a1, "x .124 =", f.Mod944_4a2);
        taxed("4b  Taxable social security tips", "?MOD944_4B", f.Mod944_4b1, "x .124 =", f.Mod944_4b2);
        taxed("4c  Taxable Medicare wages & tips", "?MOD944_4C", f.Mod944_4c1, "x .029 =", f.Mod944_4c2);
        taxed("4d  Taxable wages & tips subject to Additional Medicare Tax withholding", "?MOD944_4D", f.Mod944_4d1,
              "x .009 =", f.Mod944_4d2);
        right("4e  Total social security and Medicare taxes. Add Column 2 from lines 4a, 4b, 4c, and 4d", "?MOD944_4E",
              f.Mod944_4e);
        right("5  Total taxes before adjustments. Add lines 2 and 4e", "?MOD944_5", f.Mod944_5);
        right("6  Current year's adjustments", "?MOD944_6", f.Mod944_6);
        right("7  Total taxes after adjustments. Combine lines 5 and 6", "?MOD944_7", f.Mod944_7);
        right("8  Qualified small business payroll tax credit for increasing research activities. Attach Form 8974",
              "?MOD944_8", f.Mod944_8);
        right("9  Total taxes after adjustments and credits. Subtract line 8 from line 7", "?MOD944_9", f.Mod944_9);
        right("10  Total deposits for this year, including overpayment applied from a prior year", "?MOD944_10",
              f.Mod944_10);
        right("11  Balance due. If line 9 is more than line 10, enter the difference", "?MOD944_11", f.Mod944_11);
        right("12  Overpayment. If line 10 is more than line 9, enter the difference", "?MOD944_12", f.Mod944_12);
        // By now y is 7800, after the nine right-hand rows from 4e to 12 that began at 5100. That
        // leaves room above the closing note at 9800 for a few more rows of 300.
        caption(b, 2400, y + 40, "Check one:");
        markIn(b, "?MOD944_12APPLY", Rect{3300, y, 200, 200}, [this] { return f.MOD944_12APPLY == 'X'; });
        caption(b, 3550, y + 40, "Apply to next return.");
        markIn(b, "?MOD944_12REFUND", Rect{5000, y, 200, 200}, [this] { return f.MOD944_12REFUND == 'X'; });
        caption(b, 5250, y + 40, "Send a refund.");
        caption(b, 0, 9800, "You MUST complete both pages of Form 944 and SIGN it.", 0, 8, true);
    }

    // Unlike page one, this page has no running y. Each position is written out, so inserting a
    // row means moving what stands below it by hand.
    void pageTwo()
    {
        Band& b = report.addBand("PAGE2", BandKind::Detail, kPage);
        caption(b, 0, 0, "Name (not your trade name)");
        // Page one already uses ?MODCOMPANYNAME, so the repeated box carries the suffix ":2" to
        // keep its own name. The form number below and the voucher's year do the same.
        valueIn(b, "?MODCOMPANYNAME:2", Rect{0, 200, 4500, kH}, textOf(f.Mod944CompanyName));
        caption(b, 4800, 0, "Employer identification number (EIN)");
        valueIn(b, "?MODEMPLOYERID", Rect{4800, 200, 3200, kH}, textOf(f.Mod944EmployerID));
        // The parentheses come from the year member itself, which gives "Form 944 (2024)".
        b.text("?STRING202:2", Rect{0, 9800, 800, 150}, std::function<std::string()>([this] {
                   return "Form 944 " + year;
               }));
        caption(b, 0, 600, "Part 2: Tell us about your deposit schedule and tax liability for this year.", 0, 9,
                true);
        caption(b, 0, 900, "13  Check one:");
        markIn(b, "?LESSTHAN2500", Rect{900, 900, 200, 200}, [this] { return lessThan2500; });
        caption(b, 1200, 940, "Line 9 is less than $2,500.  Go to Part 3.");
        markIn(b, "?MONTHLY", Rect{900, 1250, 200, 200}, [this] { return !lessThan2500; });
        caption(b, 1200, 1290,
                "Line 9 is $2,500 or more. Enter your tax liability for each month. If you are a semiweekly "
                "depositor or you accumulate",
                6800);
        static const char* const labels[12] = {"13a Jan.", "13b Feb.", "13c Mar.", "13d Apr.", "13e May", "13f Jun.",
                                               "13g Jul.", "13h Aug.", "13i Sep.", "13j Oct.", "13k Nov.", "13l Dec."};
        for (std::size_t m = 0; m < 12; ++m) {
            // The months run down each column before moving right, three to a column. August is m
            // = 7, which gives column 2 and row 1, so its box is at x = 700 + 3900 = 4600 and y =
            // 2000, and its name ends in H.
            const int col = static_cast<int>(m / 3), row = static_cast<int>(m % 3);
            const Rect r{700 + col * 1950, 1700 + row * 300, 1300, kH};
            caption(b, r.x - 650, r.y + 60, labels[m], 600);
            amountIn(b, std::string("?MOD944_13") + char('A' + m), r, f.Mod944_13[m]);
        }
        caption(b, 700 + 3 * 1950 - 650, 2660, "13m Total", 600);
        // Column 3 is the October to December column, whose last row is at 2300. The total stands
        // one row below it, at 2600.
        amountIn(b, "?MOD944_13M", Rect{700 + 3 * 1950, 2600, 1300, kH}, f.Mod944_13m);
        caption(b, 0, 2960, "Total liability for year. Add lines 13a through 13l. Total must equal line 9.", 5800);

        caption(b, 0, 3300, "Part 3: Tell us about your business.", 0, 9, true);
        caption(b, 0, 3560, "14  If your business has closed or you stopped paying wages . . .", 5000);
        markIn(b, "?MODNOMORERETURNS", Rect{6300, 3500, 220, 220},
               [this] { return clip(f.Mod944NoMoreReturns.view()) == "1"; });
        caption(b, 600, 3860, "Check here and enter the final date you paid wages", 2100);
        valueIn(b, "?MODFINALWAGEDATE", Rect{2800, 3800, 1200, kH}, dateOf(f.Mod944FinalWageDate));

        caption(b, 0, 4150, "Part 4: May we speak with your third-party designee?", 0, 9, true);
        markIn(b, "?THIRDPARTYYES", Rect{300, 4400, 200, 200}, [this] { return clip(f.ThirdPartyYes.view()) == "X"; });
        caption(b, 600, 4440, "Yes.  Designee's name and phone number", 2600);
        valueIn(b, "?DESIGNEENAME", Rect{3300, 4400, 3000, kH}, textOf(f.DesigneeName));
        caption(b, 600, 4760, "Select a 5-digit personal identification number (PIN) to use when talking to IRS.",
                5700);
        for (int i = 0; i < 5; ++i)
            valueIn(b, "?DP" + std::to_string(i + 1), Rect{6400 + i * 320, 4700, 300, kH},
                    [this, i] { return static_cast<std::size_t>(i) < pin.size() ? pin.substr(i, 1) : std::string(); },
                    Align::Center);
        // The opposite of the Yes test, so a blank or unexpected value counts as No and one of the
        // two boxes is marked whatever the field holds.
        markIn(b, "?DESIGNEENO", Rect{300, 5100, 200, 200}, [this] { return clip(f.ThirdPartyYes.view()) != "X"; });
        caption(b, 600, 5140, "No.");

        caption(b, 0, 5500, "Part 5: Sign here. You MUST complete both pages of Form 944 and SIGN it.", 0, 9, true);
        caption(b, 4200, 5860, "Print your name here", 1300);
        valueIn(b, "?PRINTEDNAMETITLE", Rect{5600, 5800, 2400, kH}, textOf(f.PrintedName));
        caption(b, 4200, 6160, "Print your title here", 1300);
        valueIn(b, "?PRINTEDTITLE", Rect{5600, 6100, 2400, kH}, textOf(f.PrintedTitle));
        caption(b, 0, 6460, "Date", 500);
        valueIn(b, "?DATESIGNED", Rect{600, 6400, 1200, kH}, dateOf(f.DateSigned));
        caption(b, 4200, 6460, "Best daytime phone", 1300);
        valueIn(b, "?SIGNERPHONE", Rect{5600, 6400, 2400, kH}, textOf(f.SignerPhone));
        caption(b, 0, 6900, "Paid Preparer Use Only", 0, 9, true);
        // Four empty frames, at 7150, 7450, 7750 and 8050, with no figure bound to them.
        for (int i = 0; i < 4; ++i)
            b.box(Rect{2400, 7150 + i * 300, 5600, kH});
    }

    // The year is the only figure this band reads; the EIN, amount, name and address boxes are
    // drawn empty. That is why it can be printed alone without the preparation the two pages need.
    void voucher()
    {
        Band& b = report.addBand("VOUCHER", BandKind::Detail, kPage);
        caption(b, 0, 0, "Form 944-V, Payment Voucher", 0, 12, true);
        // Wraps a text so that withYear receives it with the year at print time. The text is
        // captured by value because the returned function outlives the argument.
        const auto yearIn = [this](std::string text) {
            return std::function<std::string()>([this, text] { return withYear(text, std::to_string(f.Mod944Year)); });
        };
        b.multiLine("?INSTRUCTION1", Rect{0, 400, 8000, 900},
                    yearIn("Complete Form 944-V if you're making a payment with Form 944. We will use the "
                             "completed voucher to credit your payment more promptly and accurately."),
                    Align::Left);
        b.multiLine("?INSTRUCTION2", Rect{0, 1400, 8000, 900},
                    yearIn("Use Form 944-V when making any payment with your ???? Form 944. Enter your EIN, the "
                             "amount of your payment, and your name and address."),
                    Align::Left);
        b.multiLine("?INSTRUCTION3", Rect{0, 2400, 8000, 900},
                    yearIn("Don't send cash. Make your check or money order payable to \"United States Treasury.\" "
                             "Write your EIN, \"Form 944,\" and \"????\" on your check or money order."),
                    Align::Left);
        // A rule across the full width parts the instructions above from the payment slip below.
        b.line(0, 5900, 8000, 5900);
        caption(b, 0, 6000, "944-V", 0, 12, true);
        caption(b, 900, 6000, "Payment Voucher", 0, 10, true);
        caption(b, 6400, 6000, "OMB No. 1545-2007");
        valueIn(b, "?MODYEAR:2", Rect{7100, 6250, 900, 300}, yearText(), Align::Center);
        caption(b, 0, 6700, "1  Enter your employer identification number (EIN).", 2300);
        b.box(Rect{0, 6950, 2300, 400});
        caption(b, 2500, 6700, "2  Enter the amount of your payment.", 2500);
        b.box(Rect{5500, 6700, 2500, 400});
        caption(b, 2500, 7450, "3  Enter your business name (individual name if sole proprietor).", 5500);
        b.box(Rect{2500, 7650, 5500, 300});
        caption(b, 2500, 8000, "Enter your address.", 5500);
        b.box(Rect{2500, 8200, 5500, 300});
        caption(b, 2500, 8550, "Enter your city, state, and ZIP code.", 5500);
        b.box(Rect{2500, 8750, 5500, 300});
    }
};

} // namespace print944

void Print944(Session& s, Form944Figures& f)
{
    // The report is built before the run starts, and the lambda below holds both it and f by
    // reference. It fills in what the bands' lambdas will read, so each value has to be set before
    // the print call that uses it.
    print944::Form944Report r(f);
    printFederalForm(s, r.report,
                     {.procedure = "Print944", .caption = "Form 944", .pdfName = "Form 944.pdf", .voucherPdfName = "Form 944-V.pdf"},
                     [&](FederalFormRun& run) {
                         r.year = "(" + std::to_string(f.Mod944Year) + ")";
                         // Leaves before the figures are tidied up, so a voucher-only run does not
                         // alter f in this lambda.
                         if (run.voucherOnly) {
                             run.print("VOUCHER");
                             return;
                         }
                         if (clip(f.Mod944_3.view()) != "X")
                             f.Mod944_3 = "";
                         // The return needs its monthly amounts exactly when the "less than
                         // $2,500" box is not marked, hence the negation.
                         r.lessThan2500 = !form944MonthsRequired(f);
                         if (clip(f.ThirdPartyYes.view()) == "X") {
                             r.pin = clip(f.DesigneePIN.view());
                         } else {
                             // Without an "X" the designee is dropped as a whole, so a name or PIN
                             // left in the figures can't appear next to a marked No box.
                             f.DesigneeName = "";
                             f.DesigneePIN = "";
                             f.ThirdPartyYes = "";
                             // The report keeps its members between calls, so a PIN from an
                             // earlier pass would otherwise stay in the boxes.
                             r.pin.clear();
                         }
                         // The names must match those given to addBand, and the calls set the
                         // order of the pages.
                         run.print("PAGE1");
                         run.print("PAGE2");
                         run.print("VOUCHER");
                     });
}

// PRINT944@F from the menu: the Form 944 last saved, printed as it was saved.
void Print944(Session& s)
{
    Form944Figures f;
    RestoreForm944(s, f);
    // Has to follow the restore, since it works on the figures just loaded, and precede the
    // printing, where the EIN boxes index TAXID directly.
    form944EinDigits(f);
    Print944(s, f);
}

} // namespace tespr
