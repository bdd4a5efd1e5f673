// Form 941 of the January 2017 revision drawn on blank paper: the two pages of the return, Schedule B for a
// semiweekly depositor and the 941-V voucher, each value in its box of the form; or the voucher alone.
#include <array>
#include <string>

#include "platform/session/Session.h"
#include "reports/federal_returns/FederalFormFrame.h"
#include "reports/federal_returns/Form941Earlier.h"
#include "reports/federal_returns/FormDrawing.h"

namespace tespr {

namespace print941 {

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
using report::Control;
using report::Rect;

constexpr int kPage = 10500, kBox = 260;
constexpr int kAmountX = 6300, kAmountW = 1700, kCol1X = 2900, kCol1W = 1400, kRateX = 4350, kCol2X = 4900,
              kCol2W = 1300;
const std::string kBlankZero = "@n-15.2b";

void footer(Band& b, std::string code, int page)
{
    Control& c = caption(b, 0, 10150, std::move(code), 0, 10);
    c.font.family = "OCR A Extended";
    if (page > 0)
        caption(b, 3700, 10200, "Page " + std::to_string(page));
    caption(b, 6400, 10200, "Form 941 (Rev. 1-2018)", 0, 8, true);
}

struct Report941 {
    Form941EarlierFigures& e;
    FederalReturnFigures& f;
    report::Report report{report::Paper::letter(), kFederalFormArea};

    // Print-only fields, new at every call.
    bool lessThan2500 = false, monthly = false, semiweekly = false;
    std::string pin, title, quarterHeading, year;
    std::array<std::array<Amount, 31>, 3> day{};

    explicit Report941(Form941EarlierFigures& figures) : e(figures), f(figures.f)
    {
        report.defaultFont = report::Font{"Arial", 8};
        page1();
        page2();
        scheduleB();
        voucher();
    }

    Band& page(const char* name) { return report.addBand(name, BandKind::Detail, kPage); }

    void einBoxes(Band& b, int y)
    {
        caption(b, 0, y + 40, "Employer identification number (EIN)", 0, 8, true);
        for (int i = 0; i < 9; ++i)
            valueIn(b, "?TAXID" + std::to_string(i + 1), Rect{2400 + i * 230 + (i >= 2 ? 120 : 0), y, 220, kBox},
                    [this, i] { return std::string(1, f.TAXID[std::size_t(i)]); }, Align::Center);
        caption(b, 2400 + 2 * 230 + 10, y + 60, "-");
    }
    void quarterBoxes(Band& b, int y, std::function<std::string()> heading)
    {
        b.box(Rect{5600, y - 50, 2400, 1450});
        b.text("?QUARTERHEADING", Rect{5700, y, 2250, 150}, std::move(heading)).font.bold = true;
        caption(b, 5700, y + 180, "(Check one.)");
        static const char* months[] = {"1: January, February, March", "2: April, May, June",
                                       "3: July, August, September", "4: October, November, December"};
        for (int q = 0; q < 4; ++q) {
            markIn(b, "?Q" + std::to_string(q + 1) + "CHECK", Rect{5750, y + 420 + q * 250, 200, 200},
                   [this, q] { return f.QCHECK[std::size_t(q)] == 'X'; });
            caption(b, 6030, y + 450 + q * 250, months[q]);
        }
    }
    void heading(Band& b)
    {
        caption(b, 0, 0, "Name (not your trade name)");
        valueIn(b, "?MODCOMPANYNAME", Rect{0, 200, 4500, kBox}, textOf(f.ModCompanyName));
        caption(b, 4800, 0, "Employer identification number (EIN)");
        valueIn(b, "?MODEMPLOYERID", Rect{4800, 200, 3200, kBox}, textOf(f.ModEmployerID));
    }
    template <class A>
    void amountLine(Band& b, int y, std::string line, std::string name, const A& v)
    {
        caption(b, 0, y + 60, std::move(line), kAmountX - 200);
        amountIn(b, std::move(name), Rect{kAmountX, y, kAmountW, kBox}, v, kBlankZero);
    }

    void page1()
    {
        Band& b = page("PAGE1");
        // The picture of the printed form is kept off the page: the form is drawn, never pasted.
        b.text("?TITLE", Rect{0, 0, 5400, 300}, std::function<std::string()>([this] { return title; })).font =
            report::Font{"Arial", 14, true};
        caption(b, 0, 300, "(Rev. January 2017)");
        caption(b, 2000, 300, "Employer's QUARTERLY Federal Tax Return", 0, 10, true);
        einBoxes(b, 560);
        caption(b, 0, 960, "Name (not your trade name)");
        valueIn(b, "?MODCOMPANYNAME", Rect{2400, 900, 3000, kBox}, textOf(f.ModCompanyName));
        caption(b, 0, 1260, "Trade name (if any)");
        valueIn(b, "?MODTRADENAME", Rect{2400, 1200, 3000, kBox}, textOf(f.ModTradeName));
        caption(b, 0, 1560, "Address");
        valueIn(b, "?MODADDRESS", Rect{2400, 1500, 2000, kBox}, textOf(f.ModAddress));
        valueIn(b, "?MODADDRESS2", Rect{4450, 1500, 950, kBox}, textOf(f.ModAddress2));
        valueIn(b, "?MODCITY", Rect{2400, 1900, 1800, kBox}, textOf(f.ModCity));
        valueIn(b, "?MODSTATE", Rect{4250, 1900, 350, kBox}, textOf(f.ModState));
        valueIn(b, "?MODZIP", Rect{4650, 1900, 750, kBox}, textOf(f.ModZip));
        quarterBoxes(b, 560, [this] { return quarterHeading; });

        caption(b, 0, 2450, "Part 1: Answer these questions for this quarter.", 0, 9, true);
        int y = 2750;
        // Too long for one line even at the smallest size: two lines, as the form prints it.
        caption(b, 0, y - 10, "1  Number of employees who received wages, tips, or other compensation for the pay "
                              "period",
                kAmountX - 200);
        caption(b, 150, y + 130, "including: Mar. 12 (Quarter 1), June 12 (Quarter 2), Sept. 12 (Quarter 3), or "
                                 "Dec. 12 (Quarter 4)",
                kAmountX - 350);
        valueIn(b, "?MOD941_1", Rect{kAmountX, y, kAmountW, kBox},
                [this] { return f.Mod941_1 == 0 ? std::string() : std::to_string(f.Mod941_1); }, Align::Right);
        amountLine(b, y += 300, "2  Wages, tips, and other compensation", "?MOD941_2", f.Mod941_2);
        amountLine(b, y += 300, "3  Federal income tax withheld from wages, tips, and other compensation", "?MOD941_3",
                   f.Mod941_3);
        y += 300;
        caption(b, 0, y + 60,
                "4  If no wages, tips, and other compensation are subject to social security or Medicare tax", 5800);
        markIn(b, "?MOD941_4", Rect{kAmountX, y, 220, 220}, [this] { return f.Mod941_4.view() == "X"; });
        y += 300;
        caption(b, kCol1X, y + 60, "Column 1", kCol1W, 8, true);
        caption(b, kCol2X, y + 60, "Column 2", kCol2W, 8, true);
        auto twoColumns = [&](const char* line, const char* rate, const char* name, const Amount& v1, const Amount& v2) {
            y += 300;
            caption(b, 0, y + 60, line, kCol1X - 150);
            amountIn(b, std::string(name) + "1", Rect{kCol1X, y, kCol1W, kBox}, v1, kBlankZero);
            caption(b, kRateX, y + 60, rate);
            amountIn(b, std::string(name) + "2", Rect{kCol2X, y, kCol2W, kBox}, v2, kBlankZero);
        };
        twoColumns("5a  Taxable social security wages", "x  .124 =", "?MOD941_5A", f.Mod941_5a1, f.Mod941_5a2);
        twoColumns("5b  Taxable social security tips", "x  .124 =", "?MOD941_5B", f.Mod941_5b1, f.Mod941_5b2);
        twoColumns("5c  Taxable Medicare wages & tips", "x  .029 =", "?MOD941_5C", f.Mod941_5c1, f.Mod941_5c2);
        twoColumns("5d  Taxable wages & tips subject to Additional Medicare Tax withholding", "x  .009 =",
                   "?MOD941_5D", f.Mod941_5d1, f.Mod941_5d2);
        amountLine(b, y += 300, "5e  Add Column 2 from lines 5a, 5b, 5c, and 5d", "?MOD941_5E", f.Mod941_5e);
        amountLine(b, y += 300, "5f  Section 3121(q) Notice and Demand—Tax due on unreported tips", "?MOD941_5F",
                   f.Mod941_5f);
        amountLine(b, y += 300, "6  Total taxes before adjustments. Add lines 3, 5e, and 5f", "?MOD941_6", f.Mod941_6);
        amountLine(b, y += 300, "7  Current quarter's adjustment for fractions of cents", "?MOD941_7", f.Mod941_7);
        amountLine(b, y += 300, "8  Current quarter's adjustment for sick pay", "?MOD941_8", f.Mod941_8);
        amountLine(b, y += 300, "9  Current quarter's adjustments for tips and group-term life insurance", "?MOD941_9",
                   f.Mod941_9);
        amountLine(b, y += 300, "10  Total taxes after adjustments. Combine lines 6 through 9", "?MOD941_10",
                   f.Mod941_10);
        amountLine(b, y += 300,
                   "11  Qualified small business payroll tax credit for increasing research activities. Attach Form "
                   "8974",
                   "?MOD941_11", e.Mod941_11);
        amountLine(b, y += 300, "12  Total taxes after adjustments and credits. Subtract line 11 from line 10",
                   "?MOD941_12", f.Mod941_12);
        amountLine(b, y += 300,
                   "13  Total deposits for this quarter, including overpayment applied from a prior quarter",
                   "?MOD941_13", e.Mod941_13);
        amountLine(b, y += 300, "14  Balance due. If line 12 is more than line 13, enter the difference", "?MOD941_14",
                   f.Mod941_14);
        y += 300;
        caption(b, 0, y + 60, "15  Overpayment. If line 13 is more than line 12, enter the difference", 3200);
        amountIn(b, "?MOD941_15", Rect{3300, y, 1500, kBox}, f.Mod941_15, kBlankZero);
        markIn(b, "?MOD941_15APPLY", Rect{5000, y + 20, 200, 200}, [this] { return f.MOD941_15APPLY == 'X'; });
        caption(b, 5250, y + 60, "Apply to next return.");
        markIn(b, "?MOD941_15REFUND", Rect{6600, y + 20, 200, 200}, [this] { return f.MOD941_15REFUND == 'X'; });
        caption(b, 6850, y + 60, "Send a refund.");
        caption(b, 0, 9850, "You MUST complete both pages of Form 941 and SIGN it.", 0, 8, true);
        footer(b, "950117", 0);
    }

    void page2()
    {
        Band& b = page("PAGE2");
        heading(b);
        caption(b, 0, 600, "Part 2: Tell us about your deposit schedule and tax liability for this quarter.", 0, 9,
                true);
        caption(b, 0, 900, "16  Check one:");
        markIn(b, "?LESSTHAN2500", Rect{900, 900, 200, 200}, [this] { return lessThan2500; });
        caption(b, 1200, 940,
                "Line 12 on this return is less than $2,500 or line 12 on the return for the prior quarter was less "
                "than $2,500, and you didn't incur a $100,000 next-day deposit obligation during the current quarter.",
                6800);
        markIn(b, "?MONTHLY", Rect{900, 1300, 200, 200}, [this] { return monthly; });
        caption(b, 1200, 1340,
                "You were a monthly schedule depositor for the entire quarter. Enter your tax liability for each "
                "month and total liability for the quarter, then go to Part 3.",
                6800);
        const char* months[] = {"?MOD941_16_1", "?MOD941_16_2", "?MOD941_16_3", "?MOD941_16T"};
        const char* labels[] = {"Month 1", "Month 2", "Month 3", "Total liability for quarter"};
        const Amount* values[] = {&f.Mod941_16_1, &f.Mod941_16_2, &f.Mod941_16_3, &f.Mod941_16T};
        for (int m = 0; m < 4; ++m) {
            caption(b, 1400, 1760 + m * 300, labels[m], 1800);
            amountIn(b, months[m], Rect{3300, 1700 + m * 300, 1500, kBox}, *values[m], kBlankZero);
        }
        caption(b, 5000, 2660, "Total must equal line 12.", 0, 8, true);
        markIn(b, "?SEMIWEEKLY", Rect{900, 3000, 200, 200}, [this] { return semiweekly; });
        caption(b, 1200, 3040,
                "You were a semiweekly schedule depositor for any part of this quarter. Complete Schedule B (Form "
                "941), Report of Tax Liability for Semiweekly Schedule Depositors, and attach it to Form 941.",
                6800);

        caption(b, 0, 3300, "Part 3: Tell us about your business. If a question does NOT apply to your business, "
                            "leave it blank.",
                0, 9, true);
        caption(b, 0, 3560, "17  If your business has closed or you stopped paying wages . . . . . check here, and",
                6000);
        markIn(b, "?MODNOMORERETURNS", Rect{6300, 3500, 220, 220}, [this] { return f.ModNoMoreReturns.view() == "1"; });
        caption(b, 300, 3860, "enter the final date you paid wages", 2400);
        valueIn(b, "?MODFINALWAGEDATE", Rect{2800, 3800, 1200, kBox}, dateOf(f.ModFinalWageDate));
        caption(b, 0, 4160,
                "18  If you are a seasonal employer and you don't have to file a return for every quarter of the year",
                6000);
        markIn(b, "?MODSEASONALEMPLOYER", Rect{6300, 4100, 220, 220},
               [this] { return f.ModSeasonalEmployer.view() == "1"; });

        caption(b, 0, 4450, "Part 4: May we speak with your third-party designee?", 0, 9, true);
        markIn(b, "?THIRDPARTYYES", Rect{300, 4700, 200, 200}, [this] { return f.ThirdPartyYes.view() == "X"; });
        caption(b, 600, 4740, "Yes.  Designee's name and phone number", 2600);
        valueIn(b, "?DESIGNEENAME", Rect{3300, 4700, 3000, kBox}, textOf(f.DesigneeName));
        valueIn(b, "?DESIGNEEPHONE", Rect{6400, 4700, 1600, kBox}, textOf(f.DesigneePhone));
        caption(b, 600, 5060, "Select a 5-digit Personal Identification Number (PIN) to use when talking to the IRS.",
                5700);
        for (int i = 0; i < 5; ++i)
            valueIn(b, "?DP" + std::to_string(i + 1), Rect{6400 + i * 320, 5000, 300, kBox},
                    [this, i] { return std::size_t(i) < pin.size() ? pin.substr(std::size_t(i), 1) : std::string(); },
                    Align::Center);
        markIn(b, "?DESIGNEENO", Rect{300, 5400, 200, 200}, [this] { return f.ThirdPartyYes.view() != "X"; });
        caption(b, 600, 5440, "No.");

        caption(b, 0, 5800, "Part 5: Sign here. You MUST complete both pages of Form 941 and SIGN it.", 0, 9, true);
        caption(b, 4200, 6410, "Print your name here", 1300);
        valueIn(b, "?PRINTEDNAMETITLE", Rect{5600, 6350, 2400, kBox}, textOf(f.PrintedNameTitle));
        caption(b, 4200, 6710, "Print your title here", 1300);
        valueIn(b, "?SIGNERTITLE", Rect{5600, 6650, 2400, kBox}, textOf(f.SignerTitle));
        caption(b, 0, 7060, "Date", 500);
        valueIn(b, "?DATESIGNED", Rect{600, 7000, 1200, kBox}, dateOf(f.DateSigned));
        caption(b, 4200, 7060, "Best daytime phone", 1300);
        valueIn(b, "?SIGNERPHONE", Rect{5600, 7000, 2400, kBox}, textOf(f.SignerPhone));
        caption(b, 0, 7450, "Paid Preparer Use Only", 0, 9, true);
        for (int i = 0; i < 5; ++i)
            b.box(Rect{2400, 7700 + i * 300, 5600, kBox});
        footer(b, "950217", 2);
    }

    void scheduleB()
    {
        Band& b = page("SCHEDULEB");
        caption(b, 0, 20, "Schedule B (Form 941):", 0, 12, true);
        caption(b, 2700, 20, "Report of Tax Liability for Semiweekly Schedule Depositors", 0, 11, true);
        caption(b, 0, 300, "(Rev. January 2017)");
        caption(b, 6700, 300, "OMB No. 1545-0029");
        einBoxes(b, 560);
        caption(b, 0, 960, "Name (not your trade name)");
        valueIn(b, "?MODCOMPANYNAME", Rect{2400, 900, 3000, kBox}, textOf(f.ModCompanyName));
        caption(b, 0, 1260, "Calendar year", 0, 8, true);
        for (int i = 0; i < 4; ++i)
            valueIn(b, "?YEAR" + std::to_string(i + 1), Rect{2400 + i * 230, 1200, 220, kBox},
                    [this, i] { return std::size_t(i) < year.size() ? year.substr(std::size_t(i), 1) : std::string(); },
                    Align::Center);
        quarterBoxes(b, 560, [] { return std::string("Report for this Quarter..."); });
        const char* letters = "ABC";
        const Amount* totals[] = {&f.ModATotal, &f.ModBTotal, &f.ModCTotal};
        for (int m = 0; m < 3; ++m) {
            const int top = 2200 + m * 2400;
            caption(b, 0, top + 60, "Month " + std::to_string(m + 1), 0, 9, true);
            for (int d = 1; d <= 31; ++d) {
                const int x = 700 + (d - 1) / 8 * 1800, y = top + (d - 1) % 8 * 240;
                caption(b, x, y + 40, std::to_string(d), 0, 7);
                amountIn(b, std::string("?") + letters[m] + std::to_string(d), Rect{x + 250, y, 1450, 220},
                         day[std::size_t(m)][std::size_t(d - 1)], kBlankZero);
            }
            caption(b, 3200, top + 8 * 240 + 40, "Tax liability for Month " + std::to_string(m + 1), 0, 8, true);
            amountIn(b, std::string("?MOD") + letters[m] + "TOTAL", Rect{5950, top + 8 * 240, 1450, 220}, *totals[m],
                     kBlankZero);
        }
        caption(b, 2600, 9560, "Total liability for the quarter", 0, 9, true);
        amountIn(b, "?MODABCTOTAL", Rect{5950, 9500, 1450, kBox}, f.ModABCTotal, kBlankZero);
        caption(b, 0, 9850, "Total must equal line 12 on Form 941 or line 10 on Form 941-SS.", 0, 7);
        caption(b, 5400, 10200, "Schedule B (Form 941) (Rev. 1-2017)", 0, 7, true);
        caption(b, 5400, 10050, "Rev. 1-2018", 0, 6);
        Control& code = caption(b, 0, 10150, "990311", 0, 10);
        code.font.family = "OCR A Extended";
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
            return std::string("Complete Form 941-V, Payment Voucher, if you're making a payment with Form 941, "
                               "Employer's QUARTERLY Federal Tax Return. We will use the completed voucher to credit "
                               "your payment more promptly and accurately, and to improve our service to you.");
        });
        caption(b, 0, 1200, "Specific Instructions", 0, 10, true);
        b.multiLine("", Rect{0, 1450, 8000, 450}, [] {
            return std::string("Box 1—Employer identification number (EIN). If you don't have an EIN, you may apply "
                               "for one online. Box 2—Amount paid. Enter the amount paid with Form 941.");
        });
        for (int i = 0; i < 3; ++i)
            b.multiLine("?VOUCHERTEXT" + std::to_string(i + 1), Rect{0, 2000 + i * 400, 8000, 400},
                        [this, i] { return voucherTexts[std::size_t(i)]; });
        b.multiLine("", Rect{0, 3300, 8000, 600}, [] {
            return std::string("Box 4—Name and address. Enter your name and address as shown on Form 941. Enclose "
                               "your check or money order made payable to \"United States Treasury.\" Don't send "
                               "cash. Don't staple Form 941-V or your payment to Form 941 (or to each other).");
        });
        for (int x = 0; x < 8000; x += 200)
            b.line(x, 5600, x + 100, 5600);
        caption(b, 2000, 5720, "Detach Here and Mail With Your Payment and Form 941.", 0, 8, true);
        caption(b, 0, 6000, "941-V", 0, 16, true);
        caption(b, 1500, 6000, "Payment Voucher", 0, 12, true);
        caption(b, 6300, 6000, "OMB No. 1545-0029");
        valueIn(b, "?MODYEAR", Rect{7100, 6250, 900, 300},
                [this] { return f.ModYear == 0 ? std::string() : std::to_string(f.ModYear); }, Align::Center)
            .font = report::Font{"Arial", 14, true};
        caption(b, 0, 6700, "1  Enter your employer identification number (EIN).", 3300);
        b.box(Rect{0, 6950, 2600, 300});
        caption(b, 3500, 6700, "2  Enter the amount of your payment.", 4400, 8, true);
        b.box(Rect{5200, 6950, 1800, 300});
        b.box(Rect{7050, 6950, 950, 300});
        caption(b, 0, 7500, "3  Tax Period");
        const char* quarters[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
        for (int q = 0; q < 4; ++q) {
            b.box(Rect{100 + q % 2 * 1200, 7800 + q / 2 * 400, 180, 180});
            caption(b, 330 + q % 2 * 1200, 7820 + q / 2 * 400, quarters[q]);
        }
        caption(b, 2700, 7500, "4  Enter your business name (individual name if sole proprietor).");
        b.box(Rect{2700, 7750, 5300, 300});
        caption(b, 2700, 8100, "Enter your address.");
        b.box(Rect{2700, 8350, 5300, 300});
        caption(b, 2700, 8700, "Enter your city, state, and ZIP code.", 5300);
        b.box(Rect{2700, 8950, 5300, 300});
    }

    // The print step of the frame: the print-only boxes from the figures, then the pages.
    void printStep(FederalFormRun& run)
    {
        year = std::to_string(f.ModYear);
        for (auto& text : voucherTexts)
            text = withYear(text, year);
        if (run.voucherOnly) {
            run.print("VOUCHER");
            return;
        }
        title = "Form 941 for " + year + ":";
        quarterHeading = "Report for this Quarter of " + year;
        if (f.Mod941_4.view() != "X")
            f.Mod941_4 = "";
        run.print("PAGE1");

        semiweekly = f.DepositSchedule == 'S';
        monthly = f.DepositSchedule == 'M';
        lessThan2500 = !semiweekly && !monthly;
        if (lessThan2500)
            f.Mod941_16_1 = f.Mod941_16_2 = f.Mod941_16_3 = f.Mod941_16T = 0;
        if (f.ThirdPartyYes.view() == "X") {
            pin = std::string(f.DesigneePIN.view());
        } else {
            f.DesigneeName = f.DesigneePhone = "";
            f.DesigneePIN = "";
            f.ThirdPartyYes = "";
            pin.clear();
        }
        run.print("PAGE2");

        if (semiweekly && !f.ModABCTotal.isZero()) {
            scheduleBBoxes(f, day);
            run.print("SCHEDULEB");
        }
        run.print("VOUCHER");
    }
};

} // namespace print941

void Print941(Session& s, Form941EarlierFigures& e)
{
    print941::Report941 r(e);
    printFederalForm(s, r.report, {.procedure = "Print941", .caption = "Form 941", .pdfName = "Form 941.pdf",
                                    .voucherPdfName = "Form 941-V.pdf"},
                     [&](FederalFormRun& run) { r.printStep(run); });
}

} // namespace tespr
