// Form 940's pages on blank letter paper, laid out on the boxes of the IRS form: one table of the data
// boxes, read by the drawing and by nothing else, and the fixed texts around them.
#include "reports/federal_returns/Form940Layout.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/CreditReduction.h"
#include "reports/federal_returns/FederalFormFrame.h"

namespace tespr {

using report::Align;
using report::Band;
using report::Font;

namespace {

constexpr int boxHeight = 230, markSize = 220, digitWidth = 260;
constexpr int amountX = 6300, innerAmountX = 4300, amountWidth = 1700;
constexpr int rowTop = 2300, rowHeight = 260, rightColumn = 3800;

const std::map<std::string, report::Rect, std::less<>>& boxes()
{
    static const auto table = [] {
        std::map<std::string, report::Rect, std::less<>> b;
        // Page 1: the EIN's nine digits (two, a gap, seven), the name and address, the type of return.
        for (int i = 0; i < 9; ++i)
            b["TAXID" + std::to_string(i + 1)] = {3000 + i * 300 + (i >= 2 ? 200 : 0), 1050, digitWidth, 250};
        b["MODCOMPANYNAME"] = {2500, 1400, 3800, boxHeight};
        b["MODTRADENAME"] = {2500, 1680, 3800, boxHeight};
        b["MODADDRESS"] = {2500, 1960, 2600, boxHeight};
        b["MODADDRESS2"] = {5150, 1960, 1150, boxHeight};
        b["MODCITY"] = {2500, 2240, 2200, boxHeight};
        b["MODSTATE"] = {4750, 2240, 400, boxHeight};
        b["MODZIP"] = {5200, 2240, 1100, boxHeight};
        b["AMENDEDRETURN"] = {6600, 1350, markSize, markSize};
        b["MODSUCCESSOREMPLOYER"] = {6600, 1600, markSize, markSize};
        b["MODNOPAYMENTS"] = {6600, 1850, markSize, markSize};
        b["MODFINAL"] = {6600, 2200, markSize, markSize};
        // Part 1.
        b["LOCSTATE1"] = {6600, 2850, 250, 250};
        b["LOCSTATE2"] = {6900, 2850, 250, 250};
        b["PART1B"] = {7500, 3150, markSize, markSize};
        b["PART2"] = {7500, 3450, markSize, markSize};
        // Parts 2 to 4: lines 3 to 15, the inner column for lines 4 and 5.
        b["TOTALPAYMENTS"] = {amountX, 4050, amountWidth, boxHeight};
        b["EXEMPTPAYMENTS"] = {innerAmountX, 4350, amountWidth, boxHeight};
        const char* fringe[] = {"PART2_4A", "PART2_4B", "PART2_4C", "PART2_4D", "PART2_4E"};
        for (int i = 0; i < 5; ++i)
            b[fringe[i]] = {800 + (i % 3) * 1600, 4650 + (i / 3) * 260, markSize, markSize};
        b["PAYMENTSOVER7000"] = {innerAmountX, 5250, amountWidth, boxHeight};
        const char* lines[] = {"TOTALEXEMPT", "TOTALTAXABLE", "GROSSFUTA", "PART3_9", "PART3_10", "PART3_11",
                               "TOTALFUTATAX", "TOTALFUTADEPOSITED", "BALANCEDUE", "OVERPAYMENT"};
        const int lineY[] = {5550, 5850, 6150, 6700, 7000, 7300, 7850, 8150, 8450, 8750};
        for (int i = 0; i < 10; ++i)
            b[lines[i]] = {amountX, lineY[i], amountWidth, boxHeight};
        b["APPLYCHECK"] = {4300, 9050, markSize, markSize};
        b["REFUNDCHECK"] = {6300, 9050, markSize, markSize};

        // Page 2.
        b["MODCOMPANYNAME:2"] = {500, 600, 4500, boxHeight};
        b["MODEMPLOYERID"] = {5200, 600, 2500, boxHeight};
        const char* quarters[] = {"Q1LIABILITY", "Q2LIABILITY", "Q3LIABILITY", "Q4LIABILITY"};
        for (int i = 0; i < 4; ++i)
            b[quarters[i]] = {innerAmountX, 1450 + i * 300, amountWidth, boxHeight};
        b["TOTALLIABILITY"] = {amountX, 2650, amountWidth, boxHeight};
        b["THIRDPARTYYES"] = {600, 3800, markSize, markSize};
        b["DESIGNEENAME"] = {1500, 4100, 4000, boxHeight};
        b["DESIGNEEPHONE"] = {5700, 4100, 1800, boxHeight};
        for (int i = 0; i < 5; ++i)
            b["PIN" + std::to_string(i + 1)] = {5700 + i * 300, 4450, digitWidth, 250};
        b["THIRDPARTYNO"] = {600, 4800, markSize, markSize};
        b["PART7_NAME"] = {4800, 5700, 3200, boxHeight};
        b["PART7_TITLE"] = {4800, 6000, 3200, boxHeight};
        b["PART7_DATE"] = {800, 6400, 1500, boxHeight};
        b["PART7_PHONE"] = {4800, 6400, 3200, boxHeight};

        // Schedule A: the EIN and name, then the 53 state rows in two columns.
        for (int i = 0; i < 9; ++i)
            b["TAXID" + std::to_string(i + 1) + ":2"] = {500 + i * 300 + (i >= 2 ? 200 : 0), 1000, digitWidth, 250};
        b["MODCOMPANYNAME:3"] = {3800, 1000, 4200, boxHeight};
        for (int i = 0; i < int(creditReductionStates); ++i) {
            const int x = i < 27 ? 0 : rightColumn, y = rowTop + (i < 27 ? i : i - 27) * rowHeight;
            const std::string n = std::to_string(i + 1);
            b["TRUEFALSE_" + n] = {800 + x, y, markSize, markSize};
            b["FUTAWAGES_" + n] = {1050 + x, y, 1300, boxHeight};
            b["REDUCTIONRATE_" + n] = {2400 + x, y, 700, boxHeight};
            b["CREDITREDUCTION_" + n] = {3150 + x, y, 1050, boxHeight};
        }
        b["TOTALCREDITREDUCTION"] = {6950, rowTop + 27 * rowHeight + 150, 1050, boxHeight};

        // The voucher's year box.
        b["CALENDARYEAR"] = {6900, 7700, 900, 300};
        return b;
    }();
    return table;
}

Font arial(double size, bool bold = false) { return Font{.family = "Arial", .size = size, .bold = bold}; }
Font narrow(double size) { return Font{.family = "Arial Narrow", .size = size}; }

report::Control& fixed(Band& b, report::Rect r, std::string text, Font font, Align a = Align::Left)
{
    auto& c = b.text({}, r, std::move(text), a);
    c.font = std::move(font);
    return c;
}

// The captions of page 1's and page 2's lines, left of their boxes.
const std::map<std::string, std::string, std::less<>>& captions()
{
    static const std::map<std::string, std::string, std::less<>> c = {
        {"MODCOMPANYNAME", "Name (not your trade name)"},
        {"MODTRADENAME", "Trade name (if any)"},
        {"MODADDRESS", "Address"},
        {"MODCITY", "City, State, ZIP code"},
        {"AMENDEDRETURN", "a. Amended"},
        {"MODSUCCESSOREMPLOYER", "b. Successor employer"},
        {"MODFINAL", "d. Final: Business closed or stopped paying wages"},
        {"LOCSTATE1", "1a If you had to pay state unemployment tax in one state only, enter the state abbreviation"},
        {"PART1B", "1b If you had to pay state unemployment tax in more than one state, you are a multi-state "
                   "employer. Check here."},
        {"PART2", "2 If you paid wages in a state that is subject to CREDIT REDUCTION. Check here."},
        {"TOTALPAYMENTS", "3 Total payments to all employees"},
        {"EXEMPTPAYMENTS", "4 Payments exempt from FUTA tax"},
        {"PAYMENTSOVER7000", "5 Total of payments made to each employee in excess of $7,000"},
        {"TOTALEXEMPT", "6 Subtotal (line 4 + line 5 = line 6)"},
        {"TOTALTAXABLE", "7 Total taxable FUTA wages (line 3 - line 6 = line 7)"},
        {"GROSSFUTA", "8 FUTA tax before adjustments (line 7 x 0.006 = line 8)"},
        {"PART3_9", "9 If ALL of the taxable FUTA wages you paid were excluded from state unemployment tax, "
                    "multiply line 7 by 0.054"},
        {"PART3_10", "10 If SOME of the taxable FUTA wages you paid were excluded from state unemployment tax, "
                     "enter the amount from line 7 of the worksheet"},
        {"PART3_11", "11 If credit reduction applies, enter the total from Schedule A (Form 940)"},
        {"TOTALFUTATAX", "12 Total FUTA tax after adjustments (lines 8 + 9 + 10 + 11 = line 12)"},
        {"TOTALFUTADEPOSITED", "13 FUTA tax deposited for the year, including any overpayment applied from a prior year"},
        {"BALANCEDUE", "14 Balance due. If line 12 is more than line 13, enter the excess on line 14."},
        {"OVERPAYMENT", "15 Overpayment. If line 13 is more than line 12, enter the excess on line 15."},
        {"Q1LIABILITY", "16a 1st quarter (January 1 - March 31)"},
        {"Q2LIABILITY", "16b 2nd quarter (April 1 - June 30)"},
        {"Q3LIABILITY", "16c 3rd quarter (July 1 - September 30)"},
        {"Q4LIABILITY", "16d 4th quarter (October 1 - December 31)"},
        {"TOTALLIABILITY", "17 Total tax liability for the year (lines 16a + 16b + 16c + 16d = line 17)"},
        {"PART2_4A", "4a Fringe benefits"},
        {"PART2_4B", "4b Group-term life insurance"},
        {"PART2_4C", "4c Retirement/Pension"},
        {"PART2_4D", "4d Dependent care"},
        {"PART2_4E", "4e Other"},
        {"APPLYCHECK", "Apply to next return."},
        {"REFUNDCHECK", "Send a refund."},
        {"THIRDPARTYYES", "Yes. Designee's name and phone number"},
        {"THIRDPARTYNO", "No."},
        {"PART7_NAME", "Print your name here"},
        {"PART7_TITLE", "Print your title here"},
        {"PART7_PHONE", "Best daytime phone"},
    };
    return c;
}

} // namespace

std::optional<report::Rect> form940Box(std::string_view name)
{
    auto i = boxes().find(name);
    return i == boxes().end() ? std::nullopt : std::optional<report::Rect>(i->second);
}

Form940Layout::Form940Layout() : report_(report::Paper::letter(), report::Rect{0, 0, 8500, 11000}) {}

Band& Form940Layout::page(std::string name) { return report_.addBand(std::move(name), report::BandKind::Detail, 11000); }

void Form940Layout::field(Band& b, const std::string& name, std::function<std::string()> value)
{
    const report::Rect r = boxes().at(name);
    b.box(r);
    // Amounts stand right in their boxes, everything else from the left, a little inside the lines.
    const bool wide = r.width >= 700;
    const bool amount = wide && (name.find("LIABILITY") != std::string::npos || name.find("WAGES") != std::string::npos ||
                                 name.find("REDUCTION") != std::string::npos || name.find("PAYMENT") != std::string::npos ||
                                 name.find("TOTAL") != std::string::npos || name.find("GROSS") != std::string::npos ||
                                 name.find("PART3_") != std::string::npos || name == "BALANCEDUE");
    auto& c = b.text(name, {r.x + 30, r.y + 40, r.width - 60, r.height - 60}, std::move(value),
                     amount ? Align::Right : wide ? Align::Left : Align::Center);
    c.font = arial(8);
    if (auto cap = captions().find(name); cap != captions().end()) {
        const bool mark = r.width == markSize;
        // A caption takes the room left of its box, after any box before it on the same row.
        int from = 500;
        for (auto& [other, o] : boxes())
            if (o.y == r.y && o.x + o.width <= r.x && other.find(':') == name.find(':'))
                from = std::max(from, o.x + o.width + 100);
        // A mark's caption stands right of it, but at the right edge of the page left of it.
        const bool right = mark && r.x < 7000;
        int to = 8000;
        for (auto& [other, o] : boxes())
            if (o.y == r.y && o.x > r.x && other.find(':') == name.find(':'))
                to = std::min(to, o.x - 100);
        const report::Rect at = right ? report::Rect{r.x + 300, r.y, to - r.x - 300, r.height}
                                      : report::Rect{from, r.y + 30, r.x - 100 - from, r.height};
        fixed(b, at, cap->second, narrow(7.5)).fit = true;
    }
}

void Form940Layout::label(Band& b, const std::string& box, std::string line1, std::string line2)
{
    const report::Rect r = boxes().at(box);
    fixed(b, {r.x + 300, r.y, 1200, 130}, std::move(line1), narrow(7.5));
    if (!line2.empty())
        fixed(b, {r.x + 300, r.y + 140, 1200, 130}, std::move(line2), narrow(7.5));
}

void Form940Layout::title(Band& b, std::string title, std::string subtitle, std::string department, std::string omb,
                          std::string scanNumber)
{
    fixed(b, {500, 350, 5000, 260}, std::move(title), arial(14, true));
    fixed(b, {500, 620, 6000, 200}, std::move(subtitle), arial(10, true));
    fixed(b, {500, 830, 6000, 160}, std::move(department), arial(7.5));
    fixed(b, {6600, 430, 1400, 160}, std::move(omb), arial(7));
    scan(b, std::move(scanNumber));
    b.line(500, 1000, 8000, 1000, 20);
}

void Form940Layout::einCaption(report::Band& b, int x, int y)
{
    fixed(b, {x, y, 2400, 160}, "Employer identification number (EIN)", narrow(7.5));
}

void Form940Layout::page1Heads(Band& b)
{
    b.box({6500, 1080, 1500, 1400});
    fixed(b, {6550, 1130, 1400, 160}, "Type of Return (Check all that apply.)", arial(7.5, true)).fit = true;
    const std::pair<int, const char*> heads[] = {
        {2600, "Part 1: Tell us about your return. If any line does NOT apply, leave it blank."},
        {3800, "Part 2: Determine your FUTA tax before adjustments. If any line does NOT apply, leave it blank."},
        {6450, "Part 3: Determine your adjustments. If any line does NOT apply, leave it blank."},
        {7600, "Part 4: Determine your FUTA tax and balance due or overpayment. If any line does NOT apply, leave it "
               "blank."}};
    for (auto& [y, text] : heads) {
        b.box({500, y, 7500, 200}, report::Color::rgb(220, 220, 220), false);
        fixed(b, {550, y + 20, 7400, 160}, text, arial(8, true)).fit = true;
    }
    fixed(b, {500, 9090, 3000, 150}, "You MUST complete both pages of this form and SIGN it. Check one:", narrow(7.5));
}

void Form940Layout::scan(Band& b, std::string number)
{
    // A quarter inch below the paper's edge, where a printer still prints it.
    fixed(b, {7100, 260, 900, 160}, std::move(number), Font{.family = "OCR A Extended", .size = 9});
}

void Form940Layout::foot(Band& b, std::string left, std::string right)
{
    b.line(500, 10300, 8000, 10300, 10);
    fixed(b, {500, 10380, 3000, 150}, std::move(left), arial(7));
    fixed(b, {5500, 10380, 2500, 150}, std::move(right), arial(7, true), Align::Right);
}

void Form940Layout::preparer(Band& b)
{
    fixed(b, {500, 7000, 3000, 160}, "Paid Preparer Use Only", arial(8, true));
    const char* parts[] = {"Preparer's name", "Preparer's signature", "Firm's name (or yours if self-employed)",
                           "Address", "City", "PTIN", "Date", "EIN", "Phone", "State", "ZIP code"};
    for (int i = 0; i < 11; ++i) {
        const int x = i < 5 ? 500 : 5200, y = 7250 + (i < 5 ? i : i - 5) * 280;
        fixed(b, {x, y, 1500, 140}, parts[i], narrow(7));
        b.box({x + 1550, y - 30, i < 5 ? 3000 : 1250, 220});
    }
    fixed(b, {500, 5200, 7500, 160}, "Part 7: Sign here. You MUST fill out both pages of this form and SIGN it.",
          arial(8, true));
    fixed(b, {500, 3300, 7500, 160}, "Part 6: May we speak with your third-party designee?", arial(8, true));
    fixed(b, {500, 1050, 7500, 160},
          "Part 5: Report your FUTA tax liability by quarter only if line 12 is more than $500. If not, go to Part 6.",
          arial(8, true));
    fixed(b, {500, 2950, 7500, 140}, "Total must equal line 12.", narrow(7.5));
    fixed(b, {500, 4450, 5000, 150}, "Select a 5-digit Personal Identification Number (PIN) to use when talking to IRS",
          narrow(7.5));
    fixed(b, {500, 6700, 7500, 140}, "Sign your name here", narrow(7.5));
}

void Form940Layout::scheduleAHeads(Band& b)
{
    fixed(b, {500, 1350, 7500, 500},
          "Place an \"X\" in the box of EVERY state in which you had to pay state unemployment tax this year. For "
          "each state with a credit reduction rate greater than zero, enter the FUTA taxable wages, multiply by the "
          "reduction rate, and enter the credit reduction amount.",
          narrow(7.5))
        .fit = true;
    for (int column = 0; column < 2; ++column) {
        const int x = column * rightColumn;
        fixed(b, {500 + x, 2000, 500, 250}, "Postal Abbreviation", narrow(6.5)).fit = true;
        fixed(b, {1050 + x, 2000, 1300, 250}, "FUTA Taxable Wages", narrow(6.5));
        fixed(b, {2400 + x, 2000, 700, 250}, "Reduction Rate", narrow(6.5));
        fixed(b, {3150 + x, 2000, 1050, 250}, "Credit Reduction", narrow(6.5));
    }
    fixed(b, {4300, rowTop + 27 * rowHeight + 180, 2500, 160}, "Total Credit Reduction", arial(8, true));
}

void Form940Layout::stateLabel(Band& b, std::size_t row)
{
    const int i = static_cast<int>(row);
    const int x = i < 27 ? 0 : rightColumn, y = rowTop + (i < 27 ? i : i - 27) * rowHeight;
    fixed(b, {500 + x, y + 40, 280, 160}, std::string(creditReductionRows()[row].RQSTATEID.view()),
          Font{.family = "Courier New", .size = 8});
}

void Form940Layout::voucher(Band& b)
{
    fixed(b, {500, 500, 7500, 200}, "Form 940-V, Payment Voucher", arial(12, true));
    fixed(b, {500, 900, 3000, 180}, "Purpose of Form", arial(9, true));
    fixed(b, {500, 1120, 7500, 600},
          "Complete Form 940-V if you are making a payment with Form 940. We will use the completed voucher to "
          "credit your payment more promptly and accurately, and to improve our service to you.",
          narrow(8))
        .fit = true;
    fixed(b, {500, 1900, 3000, 180}, "Making Payments With Form 940", arial(9, true));
    fixed(b, {500, 2120, 7500, 600},
          "To avoid a penalty, make your payment with your return only if your FUTA tax for the fourth quarter (plus "
          "any undeposited amounts from earlier quarters) is $500 or less.",
          narrow(8))
        .fit = true;
    fixed(b, {500, 2900, 3000, 180}, "Specific Instructions", arial(9, true));
    fixed(b, {500, 3120, 7500, 900},
          "Box 1-Employer identification number (EIN). Box 2-Amount paid. Box 3-Name and address. Enter your name "
          "and address as shown on Form 940.",
          narrow(8))
        .fit = true;
    b.line(500, 7000, 8000, 7000, 10);
    fixed(b, {500, 7050, 7500, 160}, "Detach Here and Mail With Your Payment and Form 940.", arial(7.5),
          Align::Center);
    fixed(b, {500, 7300, 1500, 200}, "Form 940-V", arial(10, true));
    fixed(b, {2500, 7300, 3500, 200}, "Payment Voucher", arial(12, true), Align::Center);
    fixed(b, {6600, 7300, 1400, 160}, "OMB No. 1545-0028", arial(7));
    fixed(b, {500, 7800, 2500, 300}, "1 Enter your employer identification number (EIN).", narrow(7.5)).fit = true;
    b.box({500, 8150, 2500, 300});
    fixed(b, {3200, 7800, 2500, 160}, "2 Enter the amount of your payment.", narrow(7.5));
    fixed(b, {3200, 8000, 1200, 140}, "Dollars", narrow(7));
    fixed(b, {5000, 8000, 700, 140}, "Cents", narrow(7));
    b.box({3200, 8150, 2600, 300});
    fixed(b, {500, 8600, 7500, 160}, "3 Enter your business name (individual name if sole proprietor).", narrow(7.5));
    b.box({500, 8800, 7500, 1200});
}

void runForm940(Session& s, Form940Layout& form, std::string procedure, std::string pdfName,
                const std::function<void(report::ReportFrame&)>& print)
{
    // The form as its PDF is named ("Form 940").
    std::string caption = std::filesystem::path(pdfName).stem().string();
    printFederalForm(s, form.report(), {.procedure = std::move(procedure), .caption = std::move(caption), .pdfName = std::move(pdfName)},
                     [&](FederalFormRun& run) { print(run.frame); });
}

} // namespace tespr
