// "941 Form Setup" for the quarters up to the first of 2020: the quarter computed from payroll as for the
// 2020 layout, single lines 11 and 13 typed by the clerk, the liabilities by month and day, and the print
// of the return, a blank voucher or an envelope. The figures are this window's own value, handed to the
// print; the designee and signer carry on to the next opening in the same session.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/ListRows.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/EmployerIdCheck.h"
#include "reports/federal_returns/Form941.h"
#include "reports/federal_returns/Form941Earlier.h"
#include "reports/federal_returns/Form941Tabs.h"
#include "reports/federal_returns/FormDateKeys.h"
#include "reports/federal_returns/FormsIniValues.h"
#include "reports/federal_returns/TaxLiabilities.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

void Form941EarlierLineAmounts(Form941EarlierFigures& e)
{
    // The 2020 layout's arithmetic with its extra lines held at 0: 11d is line 11, 13g line 13.
    auto& f = e.f;
    f.Mod941_5ai1 = f.Mod941_5aii1 = 0;
    f.Mod941_11a = e.Mod941_11;
    f.Mod941_11b = f.Mod941_11c = 0;
    f.Mod941_13a = e.Mod941_13;
    f.Mod941_13b = f.Mod941_13c = f.Mod941_13d = f.Mod941_13f = 0;
    Form941LineAmounts(f);
}

namespace form941earlier {

// Every key of this layout in the order of the section.
template <class Figures, class Visit>
void eachSaved(Figures& e, Visit&& v)
{
    auto& f = e.f;
    v("ModCompanyName", f.ModCompanyName);
    v("ModTradeName", f.ModTradeName);
    v("ModAddress", f.ModAddress);
    v("ModQuarterEnd", f.ModQuarterEnd);
    v("ModQuarter", f.ModQuarter);
    v("ModYear", f.ModYear);
    v("ModEmployerID", f.ModEmployerID);
    v("ModCity", f.ModCity);
    v("ModState", f.ModState);
    v("ModZip", f.ModZip);
    v("ModStateCode", f.ModStateCode);
    v("ModDifferentAddress", f.ModDifferentAddress);
    v("ModNoMoreReturns", f.ModNoMoreReturns);
    v("ModFinalWageDate", f.ModFinalWageDate);
    v("ModSeasonalEmployer", f.ModSeasonalEmployer);
    v("Mod941_1", f.Mod941_1);
    v("Mod941_2", f.Mod941_2);
    v("Mod941_3", f.Mod941_3);
    v("Mod941_4", f.Mod941_4);
    v("Mod941_5a1", f.Mod941_5a1);
    v("Mod941_5a2", f.Mod941_5a2);
    v("Mod941_5b1", f.Mod941_5b1);
    v("Mod941_5b2", f.Mod941_5b2);
    v("Mod941_5c1", f.Mod941_5c1);
    v("Mod941_5c2", f.Mod941_5c2);
    v("Mod941_5d1", f.Mod941_5d1);
    v("Mod941_5d2", f.Mod941_5d2);
    v("Mod941_5e", f.Mod941_5e);
    v("Mod941_5f", f.Mod941_5f);
    v("Mod941_6", f.Mod941_6);
    v("Mod941_7", f.Mod941_7);
    v("Mod941_8", f.Mod941_8);
    v("Mod941_9", f.Mod941_9);
    v("Mod941_10", f.Mod941_10);
    v("Mod941_11", e.Mod941_11);
    v("Mod941_12", f.Mod941_12);
    v("Mod941_13", e.Mod941_13);
    v("Mod941_14", f.Mod941_14);
    v("Mod941_15", f.Mod941_15);
    v("Mod941_15Check", f.Mod941_15Check);
    v("Mod941_16", f.Mod941_16);
    v("Mod941_16_1", f.Mod941_16_1);
    v("Mod941_16_2", f.Mod941_16_2);
    v("Mod941_16_3", f.Mod941_16_3);
    v("Mod941_16T", f.Mod941_16T);
    v("DepositSchedule", f.DepositSchedule);
    v("ModATotal", f.ModATotal);
    v("ModBTotal", f.ModBTotal);
    v("ModCTotal", f.ModCTotal);
    v("ModABCTotal", f.ModABCTotal);
    v("ThirdPartyYes", f.ThirdPartyYes);
    v("DesigneeName", f.DesigneeName);
    v("DesigneePhone", f.DesigneePhone);
    v("DesigneePIN", formsini::sealed(f.DesigneePIN));
    v("PrintedNameTitle", f.PrintedNameTitle);
    v("DateSigned", f.DateSigned);
    v("SignerPhone", f.SignerPhone);
    for (int day = 1; day <= 31; ++day) {
        const std::string n = std::to_string(day);
        v("BQAAmount" + n, f.days[0][day].amount);
        v("BQBAmount" + n, f.days[1][day].amount);
        v("BQCAmount" + n, f.days[2][day].amount);
    }
}

// What a session's earlier-layout setups keep between openings.
struct Kept {
    std::optional<Form941EarlierFigures> last;
};

// The clearing of an opening: lines 1 to 15 (11 and 13 too) to 0 but 5e and 5f, line 4 blank, line 15's
// choice "A", the schedule semiweekly; the designee and the signer stay.
Form941EarlierFigures openingFigures(const std::optional<Form941EarlierFigures>& last)
{
    Form941EarlierFigures e;
    auto& f = e.f;
    if (last) {
        const auto& l = last->f;
        f.Mod941_5e = l.Mod941_5e;
        f.Mod941_5f = l.Mod941_5f;
        f.ThirdPartyYes = l.ThirdPartyYes;
        f.DesigneeName = l.DesigneeName;
        f.DesigneePhone = l.DesigneePhone;
        f.DesigneePIN = l.DesigneePIN;
        f.PrintedNameTitle = l.PrintedNameTitle;
        f.SignerTitle = l.SignerTitle;
    }
    f.Mod941_15Check = "A";
    f.DepositSchedule = 'S';
    return e;
}


Date quarterEnd(int year, int quarter)
{
    static const int lastDay[] = {31, 30, 30, 31};
    return Date::fromYmd(year, quarter * 3, lastDay[quarter - 1]);
}

// The EIN's digits one to a box and the quarter's box, as the print takes them.
void printMarks(FederalReturnFigures& f)
{
    f.TAXID.fill(' ');
    std::size_t box = 0;
    for (char c : f.ModEmployerID.view())
        if (c >= '0' && c <= '9' && box < f.TAXID.size())
            f.TAXID[box++] = c;
    f.QCHECK.fill(' ');
    if (f.ModQuarter >= 1 && f.ModQuarter <= 4) {
        f.QCHECK[f.ModQuarter - 1u] = 'X';
        f.ModQuarterEnd = f.ModYear != 0 ? quarterEnd(f.ModYear, f.ModQuarter) : Date();
    }
}

void overpaymentMarks(FederalReturnFigures& f, char choice)
{
    f.MOD941_15APPLY = !f.Mod941_15.isZero() && choice == 'A' ? 'X' : ' ';
    f.MOD941_15REFUND = !f.Mod941_15.isZero() && choice == 'S' ? 'X' : ' ';
}

} // namespace form941earlier

bool SaveEarlierFigures(Session& s, const Form941EarlierFigures& e)
{
    return formsini::saveSection(s, "941", [&](formsini::Writer& w) { form941earlier::eachSaved(e, w); });
}

void RestoreEarlierFigures(Session& s, Form941EarlierFigures& e)
{
    formsini::restoreSection(s, "941", [&](formsini::Reader& r) { form941earlier::eachSaved(e, r); });
    auto& f = e.f;
    f.Mod941_16T = f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value();
    ScheduleBTotals(f);
}

void Print941(Session& s)
{
    Form941EarlierFigures e;
    RestoreEarlierFigures(s, e);
    form941earlier::printMarks(e.f);
    form941earlier::overpaymentMarks(e.f, e.f.Mod941_15Check.view().empty() ? ' ' : e.f.Mod941_15Check.view()[0]);
    Print941(s, e);
}

void Update941Limits(Session& s)
{
    using namespace form941earlier;
    auto& kept = s.slot<Kept>();
    Form941EarlierFigures e = openingFigures(kept.last);
    FederalReturnFigures& f = e.f;
    const PRLIMITS definition = s.buffer<PRLIMITS>();

    WindowManager w(s, "Update941Limits", "941 Form Setup");
    // A line or year typed that the field cannot read is told, naming it.
    w.tellUnreadableEntries();
    w.help("html/PR_Quarter_End_Reports.htm#pr_qer_federal_form_941").keepsPlace();
    Window& win = w.window();

    int paymentIncluded = 0;
    std::string irs1, irs2, irs3;
    Str<1> schedule = "S";
    int percent = 0;
    const std::string twelfthPrompt = "Number of employees who received wages for the pay period including";
    const std::string amount = "@n-15.2";

    auto& sheet = w.sheet("?Sheet");
    auto& header = w.tab(sheet, "Header Information");
    win.inside(&header);
    w.prompt("Name (not your trade name)");
    w.entry("?MODCOMPANYNAME", f.ModCompanyName);
    w.prompt("Trade name (if any)");
    w.entry("?MODTRADENAME", f.ModTradeName);
    w.prompt("Address (number and street)");
    w.entry("?MODADDRESS", f.ModAddress);
    w.prompt("Suite or room number");
    w.entry("?MODADDRESS2", f.ModAddress2);
    w.prompt("City");
    w.entry("?MODCITY", f.ModCity);
    w.prompt("State");
    w.entry("?MODSTATE", f.ModState);
    w.prompt("ZIP code");
    w.entry("?MODZIP", f.ModZip);
    auto& bar = w.progress("?GLO:PERCENTCOMPLETE");
    auto& barText = w.entry("?GLO:PERCENTCOMPLETE:2", percent, "@n3");
    barText.readOnly = true;
    bar.hidden = barText.hidden = true;
    w.option("?MODQUARTER", "Quarter", f.ModQuarter, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
    w.prompt("Year");
    auto& yearSpin = w.spin("?MODYEAR", f.ModYear);
    yearSpin.choices = {"2020", "2019", "2018", "2017", "2016"};
    w.prompt("Employer identification number");
    w.entry("?MODEMPLOYERID", f.ModEmployerID);
    w.group("Mail form to this IRS address");
    w.option("?LOC:PAYMENTINCLUDED", "", paymentIncluded, {{"Without a payment", "0"}, {"With a payment", "1"}});
    w.text("?LOC:IRSADDRESS1", irs1);
    w.text("?LOC:IRSADDRESS2", irs2);
    w.text("?LOC:IRSADDRESS3", irs3);
    w.button("?ENVELOPE", "Print Envelope/Label");

    auto& lines1 = w.tab(sheet, "Lines 1-10");
    win.inside(&lines1);
    auto& twelfth = w.prompt(twelfthPrompt, "?TWELFTHPROMPT");
    w.entry("?MOD941_1", f.Mod941_1, "@n10");
    w.prompt("2  Wages, tips, and other compensation");
    w.entry("?MOD941_2", f.Mod941_2, amount);
    w.prompt("3  Federal income tax withheld from wages, tips, and other compensation");
    w.entry("?MOD941_3", f.Mod941_3, amount);
    w.check("?MOD941_4", "4  If no wages, tips, and other compensation are subject to social security or Medicare tax",
            f.Mod941_4, "X", "");
    auto twoColumns = [&](const char* prompt, const char* col1, Amount& v1, std::string rateUse, std::string rate,
                          const char* col2, Amount& v2) {
        w.prompt(prompt);
        w.entry(col1, v1, amount);
        w.prompt(std::move(rate), std::move(rateUse));
        w.entry(col2, v2, amount).readOnly = true;
    };
    twoColumns("5a  Taxable social security wages", "?MOD941_5A1", f.Mod941_5a1, "?SSPERCENTPROMPT", "x .124 =",
               "?MOD941_5A2", f.Mod941_5a2);
    twoColumns("5b  Taxable social security tips", "?MOD941_5B1", f.Mod941_5b1, "?SSPERCENTPROMPT:2", "x .124 =",
               "?MOD941_5B2", f.Mod941_5b2);
    twoColumns("5c  Taxable Medicare wages & tips", "?MOD941_5C1", f.Mod941_5c1, "", "x .029 =", "?MOD941_5C2",
               f.Mod941_5c2);
    twoColumns("5d  Taxable wages & tips subject to Additional Medicare Tax withholding", "?MOD941_5D1", f.Mod941_5d1,
               "", "x .009 =", "?MOD941_5D2", f.Mod941_5d2);
    w.prompt("5e  Total social security and Medicare taxes");
    w.entry("?MOD941_5E", f.Mod941_5e, amount).readOnly = true;
    w.prompt("5f  Section 3121(q) Notice and Demand - Tax due on unreported tips");
    w.entry("?MOD941_5F", f.Mod941_5f, amount);
    w.prompt("6    Total taxes before adjustments");
    w.entry("?MOD941_6", f.Mod941_6, amount).readOnly = true;
    w.prompt("7    Current quarter's adjustment for fractions of cents");
    w.entry("?MOD941_7", f.Mod941_7, "@n-7.2");
    w.prompt("8    Current quarter's adjustment for sick pay");
    w.entry("?MOD941_8", f.Mod941_8, amount);
    w.prompt("9    Current quarter's adjustments for tips and group-term life insurance");
    w.entry("?MOD941_9", f.Mod941_9, amount);
    w.prompt("10  Total taxes after adjustments");
    w.entry("?MOD941_10", f.Mod941_10, amount).readOnly = true;

    auto& lines2 = w.tab(sheet, "Lines 11-18");
    win.inside(&lines2);
    w.prompt("11  Qualified small business payroll tax credit for increasing research activities. Attach Form 8974");
    w.entry("?MOD941_11", e.Mod941_11, amount);
    w.prompt("12  Total taxes after adjustments and credits. Subtract line 11 from line 10");
    w.entry("?MOD941_12", f.Mod941_12, amount).readOnly = true;
    w.prompt("13  Total deposits this quarter, including overpayment applied from prior quarter");
    w.entry("?MOD941_13", e.Mod941_13, amount);
    w.prompt("14   Balance due");
    w.entry("?MOD941_14", f.Mod941_14, amount).readOnly = true;
    w.prompt("15  Overpayment");
    w.entry("?MOD941_15", f.Mod941_15, amount);
    w.option("?MOD941_15CHECK", "", f.Mod941_15Check, {{"Apply to next return.", "A"}, {"Send a refund.", "S"}});
    w.option("?DEPOSITSCHEDULE", "Deposit Schedule", schedule,
             {{"Line 10 is less than $2,500", "L"}, {"Monthly schedule depositor for the entire quarter", "M"},
              {"Semiweekly schedule depositor for any part of this quarter", "S"}});
    auto& group16 = w.group("Tax Liability", "?GROUP16");
    win.inside(&group16);
    w.prompt("Month 1");
    w.entry("?MOD941_16_1", f.Mod941_16_1, amount);
    w.prompt("Month 2");
    w.entry("?MOD941_16_2", f.Mod941_16_2, amount);
    w.prompt("Month 3");
    w.entry("?MOD941_16_3", f.Mod941_16_3, amount);
    w.prompt("Total");
    w.entry("?MOD941_16T", f.Mod941_16T, amount).readOnly = true;
    win.inside(&lines2);
    w.check("?MODNOMORERETURNS", "17  My business has closed, and I do not have to file returns in the future",
            f.ModNoMoreReturns);
    w.prompt("Date final wages were paid");
    w.entry("?MODFINALWAGEDATE", f.ModFinalWageDate, "@d2b");
    calendarButton(w, "?MODFINALWAGEDATE", "?CALENDAR:2");
    w.check("?MODSEASONALEMPLOYER",
            "18  If you are a seasonal employer and you do not have to file a return for every quarter of the year",
            f.ModSeasonalEmployer);

    Form941Tabs tabs;
    tabs.addPartsFourAndFive(w, sheet, f);
    tabs.addScheduleB(w, sheet, f, "Schedule B - Daily Tax Liability", amount);
    Form941Tabs::addButtons(w);

    // ---- The window's rules ----

    auto showLists = [&] { tabs.showLists(f); };
    auto showSchedule = [&] { tabs.showSchedule(f, group16); };
    auto showQuarterTexts = [&] { tabs.showQuarterTexts(f, twelfth, twelfthPrompt); };
    auto showDesignee = [&] { tabs.showDesignee(f); };
    auto showIrsAddress = [&] {
        const IrsAddress a = IrsAddressTable(f.ModState.view(), paymentIncluded == 1);
        irs1 = a.line1, irs2 = a.line2, irs3 = a.line3;
    };
    auto lineAmounts = [&] {
        Form941EarlierLineAmounts(e);
        showLists();
    };
    // The quarter from payroll; lines 7, 8, 11 and 13 stay as typed, and no liability goes to line 13.
    auto compute = [&] {
        s.ui().setCursor(Cursor::Wait);
        bar.hidden = barText.hidden = false;
        for (const char* use : {"?SSPERCENTPROMPT", "?SSPERCENTPROMPT:2"})
            win.control(use).text = socialSecurityRateCaption(f.ModYear);
        Form941QuarterComputation(s, f, definition.INCLUDETAXDEFERRED != 0, [&](int p) {
            percent = p;
            bar.progressValue = p;
        });
        bar.hidden = barText.hidden = true;
        showLists();
        s.ui().setCursor(Cursor::Arrow);
    };

    // Opening.
    const Date today = s.clock().today();
    f.ModQuarter = definition.QUARTER;
    fillHeaderFromCompany(s, f);
    // The definition's year when it has one; otherwise this year, or last year for a fourth quarter
    // before October.
    if (definition.W2YEAR != 0)
        f.ModYear = definition.W2YEAR;
    else
        f.ModYear = static_cast<std::uint16_t>(f.ModQuarter == 4 && today.month() < 10 ? today.year() - 1 : today.year());
    showIrsAddress();
    showSchedule();
    compute();
    liabilityView(f);
    lineAmounts();
    showQuarterTexts();
    showDesignee();

    for (const char* use : {"?MOD941_2", "?MOD941_3", "?MOD941_5A1", "?MOD941_5B1", "?MOD941_5C1", "?MOD941_5D1",
                            "?MOD941_5F", "?MOD941_7", "?MOD941_15", "?MOD941_16_1", "?MOD941_16_2", "?MOD941_16_3",
                            "?MOD941_8", "?MOD941_9", "?MOD941_11", "?MOD941_13"})
        w.after(EventKind::Accepted, use, [&](const UiEvent&) {
            lineAmounts();
            return Proceed;
        });
    auto scheduleChanged = [&](const UiEvent&) {
        const char chosen = schedule.view().empty() ? 'S' : schedule.view()[0];
        f.DepositSchedule = chosen;
        showSchedule();
        compute();
        if (chosen == 'S')
            ScheduleBTotals(f);
        liabilityView(f);
        lineAmounts();
        return Proceed;
    };
    for (const char* use : {"?DEPOSITSCHEDULE", "?DEPOSITSCHEDULE:L", "?DEPOSITSCHEDULE:M", "?DEPOSITSCHEDULE:S"})
        w.after(EventKind::Accepted, use, scheduleChanged);
    tabs.dayRules(w, f, lineAmounts);
    irsAddressRules(w, showIrsAddress, [&] { return IrsAddressTable(f.ModState.view(), paymentIncluded == 1); });
    auto quarterChanged = [&](const UiEvent&) {
        compute();
        liabilityView(f);
        lineAmounts();
        showQuarterTexts();
        return Proceed;
    };
    for (const char* use : {"?MODQUARTER", "?MODQUARTER:1", "?MODQUARTER:2", "?MODQUARTER:3", "?MODQUARTER:4"})
        w.after(EventKind::Accepted, use, quarterChanged);
    w.after(EventKind::Accepted, "?MODYEAR", [&](const UiEvent&) {
        compute();
        lineAmounts();
        return Proceed;
    });
    dateKeys(w, "?MODFINALWAGEDATE", f.ModFinalWageDate);
    dateKeys(w, "?DATESIGNED", f.DateSigned);
    w.after(EventKind::Accepted, "?THIRDPARTYYES", [&](const UiEvent&) {
        showDesignee();
        return Proceed;
    });

    w.before(EventKind::Accepted, "?RESTORE", [&](const UiEvent&) {
        if (confirmRestore(s, "941")) {
            RestoreEarlierFigures(s, e);
            schedule = std::string(1, f.DepositSchedule);
            showSchedule();
            showLists();
            showDesignee();
        }
        return Refuse;
    });
    auto printBlank = [&] {
        s.REPORTFILTER = "VoucherOnly";
        Print941(s, e);
        afterPrint(s);
    };
    auto print941 = [&] {
        if (!einReadyForFiling(w, f.ModEmployerID.view()))
            return;
        Form941EarlierLineAmounts(e);
        char choice = f.Mod941_15Check.view().empty() ? ' ' : f.Mod941_15Check.view()[0];
        if (!f.Mod941_15.isZero() && choice != 'A' && choice != 'S')
            choice = message(s,
                             "There is an overpayment in line 15.  Would you like this overpayment to be APPLIED to "
                             "the next return or REFUNDED?",
                             "Overpayment Handling", Icon::Question, "&Applied|&Refunded") == 1
                         ? 'A'
                         : 'S';
        overpaymentMarks(f, choice);
        // The liabilities against line 12; a difference line 7 cannot hold is refused with a message.
        if (!liabilitiesForPrint(s, f)) {
            showLists();
            return;
        }
        if (!SaveEarlierFigures(s, e))
            message(s, "The figures could not be saved in forms.ini; the return is printed all the same.",
                    "Figures Not Saved", Icon::Exclamation);
        printMarks(f);
        Print941(s, e);
        afterPrint(s);
        showLists();
        message(s,
                "Before filing this 941 Form with the IRS, |make sure you verify the printed numbers |against your "
                "Federal End of Quarter Report!",
                "Remember to Verify", Icon::Exclamation);
    };
    Form941Tabs::buttonRules(w, print941, printBlank, [&] { return SaveEarlierFigures(s, e); });

    w.run();
    kept.last = e;
}

} // namespace tespr
