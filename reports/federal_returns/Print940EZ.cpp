// The blank Form 940-EZ of its 2007 layout, with its voucher below the detach line, on one page. Nothing is
// filled in: no figure, header or year of this session's returns reaches it.
#include <string>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/Form940Figures.h"
#include "reports/federal_returns/Form940Layout.h"

namespace tespr {

namespace {

using report::Align;
using report::Band;
using report::Font;

void text(Band& b, report::Rect r, std::string t, double size = 7.5, bool bold = false, Align a = Align::Left)
{
    auto& c = b.text({}, r, std::move(t), a);
    c.font = Font{.family = size < 8 ? "Arial Narrow" : "Arial", .size = size, .bold = bold};
    c.fit = true;
}

void draw940EZ(Band& b)
{
    // Header.
    text(b, {500, 300, 500, 160}, "Form", 7);
    text(b, {500, 450, 1200, 300}, "940-EZ", 16, true);
    text(b, {1900, 350, 4000, 220}, "Employer's Annual Federal", 12, true);
    text(b, {1900, 580, 4000, 220}, "Unemployment (FUTA) Tax Return", 12, true);
    text(b, {500, 800, 2000, 140}, "Department of the Treasury", 7);
    text(b, {500, 940, 2000, 140}, "Internal Revenue Service", 7);
    text(b, {6600, 350, 1400, 140}, "OMB No. 1545-1110", 7);
    text(b, {6700, 550, 1200, 350}, "2007", 20, true);
    const char* captions[] = {"Name (as distinguished from trade name)", "Trade name, if any",
                              "Address (number and street)", "City, state, and ZIP code",
                              "Employer identification number (EIN)"};
    for (int i = 0; i < 5; ++i) {
        text(b, {500 + (i == 4 ? 3300 : 0), 1150 + (i == 4 ? 0 : i) * 330, 3000, 130}, captions[i], 7);
        b.box({500 + (i == 4 ? 3300 : 0), 1280 + (i == 4 ? 0 : i) * 330, 3000, 190});
    }
    const char* irs[] = {"T", "FF", "FD", "FP", "I", "T"};
    for (int i = 0; i < 6; ++i)
        text(b, {7500, 1150 + i * 200, 400, 150}, irs[i], 7);
    // The opening questions.
    text(b, {500, 2600, 6500, 140}, "A Enter the amount of contributions paid to your state unemployment fund. (See the "
                                    "separate instructions.)");
    b.box({6600, 2570, 1400, 200});
    text(b, {500, 2850, 6500, 140}, "B (1) Enter the name of the state where you have to pay contributions");
    b.box({6600, 2820, 1400, 200});
    text(b, {500, 3100, 6500, 140}, "(2) Enter your state reporting number as shown on your state unemployment tax return");
    b.box({6600, 3070, 1400, 200});
    text(b, {500, 3350, 7500, 140}, "If you will not have to file returns in the future, check here and complete and sign "
                                    "the return.");
    b.box({7800, 3350, 150, 150});
    text(b, {500, 3550, 7500, 140}, "If this is an Amended Return, check here.");
    b.box({7800, 3550, 150, 150});
    // Part I.
    text(b, {500, 3800, 7500, 180}, "Part I   Taxable Wages and FUTA Tax", 9, true);
    const char* lines[] = {
        "1 Total payments (including payments shown on lines 2 and 3) during the calendar year for services of employees",
        "2 Exempt payments. (Explain all exempt payments, attaching additional sheets if necessary.)",
        "3 Payments of more than $7,000 for services. Enter only amounts over the first $7,000 paid to each employee.",
        "4 Add lines 2 and 3",
        "5 Total taxable wages (subtract line 4 from line 1)",
        "6 FUTA tax. Multipy the wages on line 5 by .008 and enter here. (If the result is over $500, also complete Part II.)",
        "7 Total FUTA tax deposited for the year, including any overpayment applied from a prior year",
        "8 Balance due (subtract line 7 from line 6). Pay to the \"United States Treasury.\"",
        "9 Overpayment (subtract line 6 from line 7). Check if it is to be:   Applied to next return or   Refunded"};
    for (int i = 0; i < 9; ++i) {
        text(b, {500, 4050 + i * 280, 5900, 140}, lines[i]);
        b.box({6600, 4020 + i * 280, 1400, 200});
    }
    // Part II.
    text(b, {500, 6650, 7500, 180}, "Part II   Record of Quarterly Federal Unemployment Tax Liability", 9, true);
    const char* quarters[] = {"Quarter", "First (Jan. 1 - Mar. 31)", "Second (Apr. 1 - June 30)",
                              "Third (July 1 - Sept. 30)", "Fourth (Oct. 1 - Dec. 31)", "Total for year"};
    for (int i = 0; i < 6; ++i) {
        text(b, {500 + i * 1250, 6900, 1200, 140}, quarters[i], 6.5);
        b.box({500 + i * 1250, 7080, 1250, 220});
    }
    text(b, {500, 7130, 1200, 140}, "Liability for quarter", 6.5);
    // Designee, signature and foot.
    text(b, {500, 7450, 7500, 140}, "Third-Party Designee: Do you want to allow another person to discuss this return "
                                    "with the IRS?   Yes. Complete the following.   No.");
    text(b, {500, 7650, 7500, 140}, "Under penalties of perjury, I declare that I have examined this return, including "
                                    "accompanying schedules and statements, and, to the best of my knowledge and "
                                    "belief, it is true, correct, and complete.");
    text(b, {500, 7900, 2500, 140}, "Signature");
    text(b, {3500, 7900, 2000, 140}, "Title (Owner, etc.)");
    text(b, {6200, 7900, 1000, 140}, "Date");
    text(b, {500, 8150, 5000, 130}, "For Privacy Act and Paperwork Reduction Act Notice, see separate instructions.", 7);
    text(b, {5600, 8150, 1200, 130}, "Cat. No. 10983G", 7);
    text(b, {7300, 8150, 700, 130}, "(2007)", 7, true);
    for (int x = 500; x < 8000; x += 100)
        b.line(x, 8400, x + 50, 8400, 5);
    text(b, {3500, 8430, 1500, 130}, "DETACH HERE", 7, false, Align::Center);
    // The voucher.
    text(b, {500, 8650, 1500, 220}, "940-EZ(V)", 11, true);
    text(b, {2500, 8650, 3000, 220}, "Payment Voucher", 11, true, Align::Center);
    text(b, {2000, 8900, 4500, 140}, "Use this voucher only when making a payment with your return.", 7.5, false,
         Align::Center);
    text(b, {500, 9150, 2800, 140}, "1 Enter your employer identification number (EIN).");
    b.box({500, 9320, 2800, 250});
    text(b, {3500, 9150, 2500, 140}, "2 Enter the amount of your payment.");
    text(b, {3500, 9320, 1000, 130}, "Dollars", 7);
    text(b, {6200, 9320, 700, 130}, "Cents", 7);
    b.box({3500, 9450, 3400, 250});
    text(b, {500, 9750, 7500, 140}, "3 Enter your business name (individual name if sole proprietor). Enter your "
                                    "address. Enter your city, state, and ZIP code.");
    b.box({500, 9920, 7500, 700});
}

} // namespace

void Print940EZ(Session& s)
{
    Form940Layout form;
    Band& page = form.page("DETAIL");
    draw940EZ(page);
    runForm940(s, form, "Print940EZ", "Form 940EZ.pdf", [&](auto& frame) { frame.print(page); });
}

} // namespace tespr
