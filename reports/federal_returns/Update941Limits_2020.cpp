// "941 Form Setup" for a quarter from the second quarter of 2020 on: the header from the company record,
// the quarter computed from payroll, every line for the clerk to review and type, the liabilities by
// month and day, and the print of the return, a blank voucher or an envelope. The figures are this
// window's own value, handed to the print; what the clerk types into the lines a new quarter keeps comes
// back at the next opening in the same session.
#include <algorithm>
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
#include "reports/federal_returns/Form941Tabs.h"
#include "reports/federal_returns/FormDateKeys.h"
#include "reports/federal_returns/TaxLiabilities.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// What a session's Form 941 setups keep between openings: the lines a new quarter does not clear.
struct Form941Kept {
    // Empty until a setup window has closed once in the session. openingFigures reads that as a
    // first opening and hands back plain defaults.
    std::optional<FederalReturnFigures> last;
};

// The clearing of an opening: what the quarter recomputes or the company record gives goes; the lines
// the clerk types for a quarter (5a(i), 5a(ii), 5e, 5f, 19 to 25), the designee and the signer stay.
FederalReturnFigures openingFigures(const std::optional<FederalReturnFigures>& last)
{
    // Everything not copied below starts from the defaults of a fresh value. A new line on the
    // form that should survive to the next opening therefore has to be added to this copy list, or
    // it comes up cleared.
    FederalReturnFigures f;
    f.Mod941_15Check = "A";
    f.DepositSchedule = 'S';
    // On a first opening the two defaults above are the whole result: an overpayment is applied to
    // the next return and the depositor is semiweekly.
    if (!last)
        return f;
    f.Mod941_5ai1 = last->Mod941_5ai1;
    f.Mod941_5ai2 = last->Mod941_5ai2;
    f.Mod941_5aii1 = last->Mod941_5aii1;
    f.Mod941_5aii2 = last->Mod941_5aii2;
    f.Mod941_5e = last->Mod941_5e;
    f.Mod941_5f = last->Mod941_5f;
    f.Mod941_19 = last->Mod941_19;
    f.Mod941_20 = last->Mod941_20;
    f.Mod941_21 = last->Mod941_21;
    f.Mod941_22 = last->Mod941_22;
    f.Mod941_23 = last->Mod941_23;
    f.Mod941_24 = last->Mod941_24;
    f.Mod941_25 = last->Mod941_25;
    f.ThirdPartyYes = last->ThirdPartyYes;
    f.DesigneeName = last->DesigneeName;
    f.DesigneePhone = last->DesigneePhone;
    f.DesigneePIN = last->DesigneePIN;
    f.PrintedNameTitle = last->PrintedNameTitle;
    f.SignerTitle = last->SignerTitle;
    return f;
}


// The last day of the figures' quarter; none without a quarter and a year.
Date quarterEndOf(const FederalReturnFigures& f)
{
    // Indexed by quarter less one. No quarter ends in February, so leap years play no part and
    // four fixed days are enough.
    static const int lastDay[] = {31, 30, 30, 31};
    // The range check has to come before the table is read, since a quarter of 0 or 5 would index
    // outside it.
    if (f.ModQuarter < 1 || f.ModQuarter > 4 || f.ModYear == 0)
        return Date();
    // Quarter 2 of 2020 gives month 2 * 3 = 6 and day lastDay[1] = 30, so June 30, 2020.
    return Date::fromYmd(f.ModYear, f.ModQuarter * 3, lastDay[f.ModQuarter - 1]);
}

// The print marks from the figures: the EIN's digits one to a box, the quarter's box.
void form941PrintMarks(FederalReturnFigures& f)
{
    // Blanked first, because the same figures can be printed more than once and a shorter number
    // must not keep digits of an earlier one.
    f.TAXID.fill(' ');
    std::size_t box = 0;
    // Dashes and spaces are skipped without using up a box: 12-3456789 puts 1, 2 and 3 in the
    // first three boxes. Digits beyond the last box are dropped, not written past the end.
    for (char c : f.ModEmployerID.view())
        if (c >= '0' && c <= '9' && box < f.TAXID.size())
            f.TAXID[box++] = c;
    if (f.ModQuarter >= 1 && f.ModQuarter <= 4) {
        f.QCHECK.fill(' ');
        // Quarter 3 marks index 2. The fill above takes away the mark of a quarter chosen before.
        f.QCHECK[f.ModQuarter - 1u] = 'X';
    }
    f.ModQuarterEnd = quarterEndOf(f);
}

} // namespace

// Prints from the saved figures without opening the window. The marks are worked out from the
// restored values, so the restore has to come first; the overload taking the figures then does the
// printing.
void Print941_2020(Session& s)
{
    FederalReturnFigures f;
    RestoreFigures(s, f);
    form941PrintMarks(f);
    f.MOD941_15APPLY = !f.Mod941_15.isZero() && f.Mod941_15Check.view() == "A" ? 'X' : ' ';
    f.MOD941_15REFUND = !f.Mod941_15.isZero() && f.Mod941_15Check.view() == "S" ? 'X' : ' ';
    Print941_2020(s, f);
}

// Builds the window over the local figures, defines the rules as lambdas that share those figures
// by reference, fills the figures for the opening, attaches the rules to the controls and runs the
// window. The controls and lambdas refer to locals of this function, so w.run() has to stay inside
// it.
void Update941Limits_2020(Session& s)
{
    // A reference into the session's own storage, so the assignment after the window closes is
    // what the next opening finds.
    auto& kept = s.slot<Form941Kept>();
    FederalReturnFigures f = openingFigures(kept.last);
    // A copy, so the quarter, year and deferral setting stay as they were at the opening even if
    // the session's buffer changes while the window is up.
    const PRLIMITS definition = s.buffer<PRLIMITS>();

    WindowManager w(s, "Update941Limits_2020", "941 Form Setup");
    // A line or year typed that the field cannot read is told, naming it.
    w.tellUnreadableEntries();
    w.help("html/PR_Quarter_End_Reports.htm#pr_qer_federal_form_941").keepsPlace();
    Window& win = w.window();

    // Stands beside the figures because it only steers the mailing address: 0 is without a
    // payment, 1 is with one.
    int paymentIncluded = 0;
    std::string irs1, irs2, irs3;
    // The deposit option works on this one-letter text, while the figures hold a char. The two
    // must agree: scheduleChanged copies from here to the figures, and the restore copies the
    // other way.
    Str<1> schedule = "S";
    int percent = 0;
    std::string twelfthPrompt = "Number of employees who received wages for the pay period including";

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
    // Hidden until compute runs, which shows both for the length of the computation and hides them
    // again.
    bar.hidden = barText.hidden = true;
    w.option("?MODQUARTER", "Quarter", f.ModQuarter, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
    w.prompt("Year");
    // The reference is kept because the list of years is filled further down, once today's date is
    // known.
    auto& yearSpin = w.spin("?MODYEAR", f.ModYear);
    w.prompt("Employer identification number");
    w.entry("?MODEMPLOYERID", f.ModEmployerID);
    w.group("Mail form to this IRS address");
    w.option("?LOC:PAYMENTINCLUDED", "", paymentIncluded, {{"Without a payment", "0"}, {"With a payment", "1"}});
    w.text("?LOC:IRSADDRESS1", irs1);
    w.text("?LOC:IRSADDRESS2", irs2);
    w.text("?LOC:IRSADDRESS3", irs3);
    w.button("?ENVELOPE", "Print Envelope/Label");

    auto& lines1 = w.tab(sheet, "Lines 1-8");
    win.inside(&lines1);
    auto& twelfth = w.prompt(twelfthPrompt, "?TWELFTHPROMPT");
    w.entry("?MOD941_1", f.Mod941_1, "@n10");
    w.prompt("2  Wages, tips, and other compensation");
    w.entry("?MOD941_2", f.Mod941_2, "@n-15.2");
    w.prompt("3  Federal income tax withheld from wages, tips, and other compensation");
    w.entry("?MOD941_3", f.Mod941_3, "@n-15.2");
    w.check("?MOD941_4", "4  If no wages, tips, and other compensation are subject to social security or Medicare tax",
            f.Mod941_4, "X", "");
    // Lays out one line of the form as wages, rate and tax. Only the first column can be typed in,
    // so only the first columns appear in the list of recalculating controls below. The rate's
    // control name comes before its text here, the reverse of what w.prompt takes.
    auto twoColumns = [&](const char* prompt, const char* col1, Amount& v1, std::string rateUse, std::string rate,
                          const char* col2, Amount& v2) {
        w.prompt(prompt);
        w.entry(col1, v1, "@n-15.2");
        w.prompt(std::move(rate), std::move(rateUse));
        w.entry(col2, v2, "@n-15.2").readOnly = true;
    };
    twoColumns("5a  Taxable social security wages", "?MOD941_5A1", f.Mod941_5a1, "?SSPERCENTPROMPT", "x .124 =",
               "?MOD941_5A2", f.Mod941_5a2);
    twoColumns("5a(i)  Qualified sick leave wages", "?MOD941_5AI1", f.Mod941_5ai1, "?SSPERCENTPROMPT:3", "x .062 =",
               "?MOD941_5AI2", f.Mod941_5ai2);
    twoColumns("5a(ii)  Qualified family leave wages", "?MOD941_5AII1", f.Mod941_5aii1, "?SSPERCENTPROMPT:4",
               "x .062 =", "?MOD941_5AII2", f.Mod941_5aii2);
    twoColumns("5b  Taxable social security tips", "?MOD941_5B1", f.Mod941_5b1, "?SSPERCENTPROMPT:2", "x .124 =",
               "?MOD941_5B2", f.Mod941_5b2);
    twoColumns("5c  Taxable Medicare wages & tips", "?MOD941_5C1", f.Mod941_5c1, "", "x .029 =", "?MOD941_5C2",
               f.Mod941_5c2);
    twoColumns("5d  Taxable wages & tips subject to Additional Medicare Tax withholding", "?MOD941_5D1", f.Mod941_5d1,
               "", "x .009 =", "?MOD941_5D2", f.Mod941_5d2);
    w.prompt("5e  Total social security and Medicare taxes");
    w.entry("?MOD941_5E", f.Mod941_5e, "@n-15.2").readOnly = true;
    w.prompt("5f  Section 3121(q) Notice and Demand - Tax due on unreported tips");
    w.entry("?MOD941_5F", f.Mod941_5f, "@n-15.2");
    w.prompt("6    Total taxes before adjustments");
    w.entry("?MOD941_6", f.Mod941_6, "@n-15.2").readOnly = true;
    w.prompt("7    Current quarter's adjustment for fractions of cents");
    w.entry("?MOD941_7", f.Mod941_7, "@n-7.2");
    w.prompt("8    Current quarter's adjustment for sick pay");
    w.entry("?MOD941_8", f.Mod941_8, "@n-15.2");

    auto& lines2 = w.tab(sheet, "Lines 9-14");
    win.inside(&lines2);
    // One row per line, with a pointer into the figures and a flag that makes derived lines
    // read-only. A new row that can be typed in also needs its name in the list of recalculating
    // controls below, or the totals will not follow it.
    const struct {
        const char* prompt;
        const char* use;
        Amount* value;
        bool computed;
    } lines9to14[] = {
        {"9    Current quarter's adjustments for tips and group-term life insurance", "?MOD941_9", &f.Mod941_9, false},
        {"10  Total taxes after adjustments", "?MOD941_10", &f.Mod941_10, true},
        {"11a Qualified small business payroll tax credit for increasing research activities", "?MOD941_11A",
         &f.Mod941_11a, false},
        {"11b Nonrefundable portion of credit for qualified sick and family leave wages", "?MOD941_11B", &f.Mod941_11b,
         false},
        {"11c Nonrefundable portion of employee retention credit", "?MOD941_11C", &f.Mod941_11c, false},
        {"11d Total nonrefundable credits", "?MOD941_11D", &f.Mod941_11d, true},
        {"12  Total taxes after adjustments and nonrefundable credits", "?MOD941_12", &f.Mod941_12, true},
        {"13a Total deposits for this quarter", "?MOD941_13A", &f.Mod941_13a, false},
        {"13b Reserved for future use", "?MOD941_13B", &f.Mod941_13b, false},
        {"13c Refundable portion of credit for qualified sick and family leave wages", "?MOD941_13C", &f.Mod941_13c, false},
        {"13d Refundable portion of employee retention credit", "?MOD941_13D", &f.Mod941_13d, false},
        {"13e Total deposits and refundable credits", "?MOD941_13E", &f.Mod941_13e, true},
        {"13f Total advances received from filing Form(s) 7200 for the quarter .  ", "?MOD941_13F", &f.Mod941_13f, false},
        {"13g Total deposits and refundable credits less advances", "?MOD941_13G", &f.Mod941_13g, true},
        {"14   Balance due", "?MOD941_14", &f.Mod941_14, true},
    };
    for (const auto& l : lines9to14) {
        w.prompt(l.prompt);
        w.entry(l.use, *l.value, "@n-15.2").readOnly = l.computed;
    }

    auto& lines3 = w.tab(sheet, "Lines 15-25");
    win.inside(&lines3);
    w.prompt("15  Overpayment");
    w.entry("?MOD941_15", f.Mod941_15, "@n-15.2");
    w.option("?MOD941_15CHECK", "", f.Mod941_15Check, {{"Apply to next return.", "A"}, {"Send a refund.", "S"}});
    // Kept by reference because showSchedule takes this group along with the figures.
    auto& group16 = w.group("Tax Liability", "?GROUP16");
    win.inside(&group16);
    w.prompt("Month 1");
    w.entry("?MOD941_16_1", f.Mod941_16_1, "@n-15.2");
    w.prompt("Month 2");
    w.entry("?MOD941_16_2", f.Mod941_16_2, "@n-15.2");
    w.prompt("Month 3");
    w.entry("?MOD941_16_3", f.Mod941_16_3, "@n-15.2");
    w.prompt("Total");
    w.entry("?MOD941_16T", f.Mod941_16T, "@n-15.2").readOnly = true;
    // Leaves the Tax Liability group again; otherwise the deposit option and everything after it
    // would be placed inside that group.
    win.inside(&lines3);
    w.option("?DEPOSITSCHEDULE", "Deposit Schedule", schedule,
             {{"Line 10 is less than $2,500", "L"}, {"Monthly schedule depositor for the entire quarter", "M"},
              {"Semiweekly schedule depositor for any part of this quarter", "S"}});
    w.check("?MODNOMORERETURNS",
            "17  My business has closed, and I do not have to file returns in the future", f.ModNoMoreReturns);
    w.prompt("Date final wages were paid");
    w.entry("?MODFINALWAGEDATE", f.ModFinalWageDate, "@d2b");
    calendarButton(w, "?MODFINALWAGEDATE", "?CALENDAR:2");
    w.check("?MODSEASONALEMPLOYER", "18  If you are a seasonal employer and you do not have to file a return for "
                                    "every quarter of the year", f.ModSeasonalEmployer);
    // Each entry carries a pointer to a member, and f.*l.value turns it into the field of this
    // window's figures.
    for (const auto& l : form941Lines19To25()) {
        w.prompt(l.caption);
        w.entry(l.use, f.*l.value, "@n-15.2");
    }

    Form941Tabs tabs;
    tabs.addPartsFourAndFive(w, sheet, f);
    tabs.addScheduleB(w, sheet, f, "ScheduleB - Daily Tax Liability", "@n-15.2");
    Form941Tabs::addButtons(w);

    // ---- The window's rules ----

    auto showLists = [&] { tabs.showLists(f); };
    auto showSchedule = [&] { tabs.showSchedule(f, group16); };
    auto showQuarterTexts = [&] { tabs.showQuarterTexts(f, twelfth, twelfthPrompt); };
    auto showDesignee = [&] { tabs.showDesignee(f); };
    // Looks the address up from the state and the payment choice as they stand at the moment of
    // the call, then fills the three texts on the header tab.
    auto showIrsAddress = [&] {
        const IrsAddress a = IrsAddressTable(f.ModState.view(), paymentIncluded == 1);
        irs1 = a.line1, irs2 = a.line2, irs3 = a.line3;
    };
    // The light recalculation: it works from the amounts already in the figures and does not go
    // back to payroll, which is what compute is for.
    auto lineAmounts = [&] {
        Form941LineAmounts(f);
        showLists();
    };
    // The full recalculation from payroll for the quarter and year in the figures. It runs at the
    // opening and whenever the quarter, the year or the deposit schedule changes, so those fields
    // must be set before it is called.
    auto compute = [&] {
        s.ui().setCursor(Cursor::Wait);
        bar.hidden = barText.hidden = false;
        for (const char* use : {"?SSPERCENTPROMPT", "?SSPERCENTPROMPT:2"})
            w.window().control(use).text = socialSecurityRateCaption(f.ModYear);
        // The callback passes each step to both the number and the bar, which keeps the two in
        // line.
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
    int year = today.year();
    // Newest year first and nothing before 2020: opened in 2023, the list reads 2023, 2022, 2021,
    // 2020.
    for (int y = year; y >= 2020; --y)
        yearSpin.choices.push_back(std::to_string(y));
    // Set before the year is chosen, because the default year depends on the quarter. Without a
    // year in the definition, quarter 4 opened in February 2021 gives 2020, while opened in
    // October 2021 it gives 2021.
    f.ModQuarter = definition.QUARTER;
    fillHeaderFromCompany(s, f);
    // The definition's year when it has one; otherwise this year, or last year for a fourth quarter
    // before October.
    if (definition.W2YEAR != 0)
        f.ModYear = definition.W2YEAR;
    else
        f.ModYear = static_cast<std::uint16_t>(f.ModQuarter == 4 && today.month() < 10 ? year - 1 : year);
    // A year taken from the definition can lie outside the list, such as 2019 or a year still to
    // come. It is added so that the control has a choice matching the figures.
    if (std::find(yearSpin.choices.begin(), yearSpin.choices.end(), std::to_string(f.ModYear)) == yearSpin.choices.end())
        yearSpin.choices.push_back(std::to_string(f.ModYear));
    // Has to follow fillHeaderFromCompany, since the address depends on the state in the header.
    showIrsAddress();
    // Matches the S that the deposit option starts with.
    f.DepositSchedule = 'S';
    showSchedule();
    compute();
    liabilityView(f);
    // compute has already shown the lists, but liabilityView works on the figures after that, so
    // they are shown once more.
    showLists();
    showQuarterTexts();
    showDesignee();

    // These are the amounts that can be typed and that other lines depend on. The three months are
    // among them because their total is read-only and cannot be corrected by hand.
    for (const char* use : {"?MOD941_2", "?MOD941_3", "?MOD941_5A1", "?MOD941_5B1", "?MOD941_5C1", "?MOD941_5D1",
                            "?MOD941_5F", "?MOD941_7", "?MOD941_15", "?MOD941_16_1", "?MOD941_16_2", "?MOD941_16_3",
                            "?MOD941_5AI1", "?MOD941_5AII1", "?MOD941_8", "?MOD941_9", "?MOD941_11A", "?MOD941_11B",
                            "?MOD941_11C", "?MOD941_13A", "?MOD941_13B", "?MOD941_13C", "?MOD941_13D", "?MOD941_13F"})
        w.after(EventKind::Accepted, use, [&](const UiEvent&) {
            lineAmounts();
            return Proceed;
        });
    auto scheduleChanged = [&](const UiEvent&) {
        // An empty choice counts as semiweekly, the same default as at the opening.
        const char chosen = schedule.view().empty() ? 'S' : schedule.view()[0];
        // Stored first, since everything called below reads the schedule from the figures and not
        // from the option's text.
        f.DepositSchedule = chosen;
        showSchedule();
        compute();
        // The Schedule B totals are taken only for a semiweekly depositor, and after compute, so
        // that they rest on the new quarter figures.
        if (chosen == 'S')
            ScheduleBTotals(f);
        liabilityView(f);
        showLists();
        return Proceed;
    };
    w.after(EventKind::Accepted, "?DEPOSITSCHEDULE", scheduleChanged);
    // The rule is attached to each single choice as well as to the option as a whole, so it runs
    // whichever of them reports the change. The quarter below is handled the same way.
    for (const char* use : {"?DEPOSITSCHEDULE:L", "?DEPOSITSCHEDULE:M", "?DEPOSITSCHEDULE:S"})
        w.after(EventKind::Accepted, use, scheduleChanged);
    tabs.dayRules(w, f, showLists);
    // The second function looks the address up afresh at each call, so a state or payment choice
    // changed since the opening is taken into account.
    irsAddressRules(w, showIrsAddress, [&] { return IrsAddressTable(f.ModState.view(), paymentIncluded == 1); });
    auto quarterChanged = [&](const UiEvent&) {
        compute();
        liabilityView(f);
        showLists();
        showQuarterTexts();
        return Proceed;
    };
    w.after(EventKind::Accepted, "?MODQUARTER", quarterChanged);
    for (const char* use : {"?MODQUARTER:1", "?MODQUARTER:2", "?MODQUARTER:3", "?MODQUARTER:4"})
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

    // The whole restore happens in this rule, and it returns Refuse whether or not the clerk
    // confirms.
    w.before(EventKind::Accepted, "?RESTORE", [&](const UiEvent&) {
        if (confirmRestore(s, "941")) {
            RestoreFigures(s, f);
            // The option shows its own text, so the restored schedule has to be copied into it
            // before the window is brought up to date. compute is not called here: the saved
            // figures are shown as they were restored, not worked out again from payroll.
            schedule = std::string(1, f.DepositSchedule);
            showSchedule();
            showLists();
            showDesignee();
        }
        return Refuse;
    });
    auto printBlank = [&] {
        // Set before the print because the session is what carries this choice to it. Unlike the
        // print of the return, this path neither checks the employer number nor saves the figures.
        s.REPORTFILTER = "VoucherOnly";
        Print941_2020(s, f);
        afterPrint(s);
    };
    auto print941 = [&] {
        if (!einReadyForFiling(w, f.ModEmployerID.view()))
            return;
        s.ui().setCursor(Cursor::Wait);
        // Set here already, ahead of the liabilities step; form941PrintMarks works it out again
        // just before the print.
        f.ModQuarterEnd = quarterEndOf(f);
        // What the clerk typed last (5f among it) is in the lines before anything is checked or printed.
        Form941LineAmounts(f);
        if (!f.Mod941_15.isZero()) {
            // An empty choice becomes a blank, which is neither A nor S and so leads to the
            // question below. The first button, Applied, gives A; any other answer gives S.
            char choice = f.Mod941_15Check.view().empty() ? ' ' : f.Mod941_15Check.view()[0];
            if (choice != 'A' && choice != 'S')
                choice = message(s,
                                 "There is an overpayment in line 15.  Would you like this overpayment to be APPLIED "
                                 "to the next return or REFUNDED?",
                                 "Overpayment Handling", Icon::Question, "&Applied|&Refunded") == 1
                             ? 'A'
                             : 'S';
            f.MOD941_15APPLY = choice == 'A' ? 'X' : ' ';
            f.MOD941_15REFUND = choice == 'S' ? 'X' : ' ';
        } else {
            // Clears both boxes, since the same figures may have been printed earlier in this
            // window with an overpayment.
            f.MOD941_15APPLY = f.MOD941_15REFUND = ' ';
        }
        s.ui().setCursor(Cursor::Arrow);
        // A false result ends the print here, with nothing saved or printed; the lists are shown
        // again and the clerk is back in the window.
        if (!liabilitiesForPrint(s, f)) {
            showLists();
            return;
        }
        s.ui().setCursor(Cursor::Wait);
        // Saved before the print marks are made. The marks need no saving, because the print from
        // saved figures derives them again. A failed save only brings a message and does not hold
        // up the return.
        if (!SaveFigures(s, f))
            message(s, "The figures could not be saved in forms.ini; the return is printed all the same.",
                    "Figures Not Saved", Icon::Exclamation);
        form941PrintMarks(f);
        s.ui().setCursor(Cursor::Arrow);
        Print941_2020(s, f);
        afterPrint(s);
        showLists();
        message(s,
                "Before filing this 941 Form with the IRS, |make sure you verify the printed numbers |against your "
                "Federal End of Quarter Report.",
                "Remember to Verify", Icon::Exclamation);
    };
    Form941Tabs::buttonRules(w, print941, printBlank, [&] { return SaveFigures(s, f); });

    // Returns when the window closes, so the line after it keeps the figures as the clerk left
    // them.
    w.run();
    // The whole value is kept, and openingFigures picks from it the lines that carry over.
    kept.last = f;
}

} // namespace tespr
