// The "CT-1 Form Setup" window: the return computed from the employees' year figures and the year's paid
// checks at opening, compensation, adjustments and single liabilities correctable, printed from the
// window's own figures. The figures belong to the window; what the clerk typed that outlives it (RRB
// number, designee, line 12, the overpayment boxes) is kept per session.
#include <array>
#include <memory>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/ListRows.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/railroad/CT1Figures.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace ct1setup {

// Keeps one CT1Figures value that the window's entries are bound to, and reworks it as the clerk
// changes things. Opening gathers, totals and computes it. After that a new year or deposit
// schedule gathers again, a typed compensation or adjustment only recomputes the lines, and a
// corrected liability is totalled first and then computed. The list controls hold copies of the
// rows, so a change to the rows has to be followed by showLists. Print hands the figures over as
// they stand, and closing stores them in the session slot the next opening reads.
const char* const kQuarterUses[4] = {"?LISTQUARTER1", "?LISTQUARTER2", "?LISTQUARTER3", "?LISTQUARTER4"};
const char* const kQuarterHeaders[4] = {"First Quarter", "SecondQuarter", "Third Quarter", "Fourth Quarter"};
// Indexed from 0 like f.days, while ct1MonthName counts from 1: February is kMonthUses[1] but
// ct1MonthName(2). The change button's name is built from the same string, here ?LISTFEB:CHANGE.
const char* const kMonthUses[12] = {"?LISTJAN", "?LISTFEB", "?LISTMAR", "?LISTAPR", "?LISTMAY", "?LISTJUN",
                                    "?LISTJUL", "?LISTAUG", "?LISTSEP", "?LISTOCT", "?LISTNOV", "?LISTDEC"};

// The figures of an opening: what the clerk typed last time, the rest rebuilt.
CT1Figures openFigures(Session& s, const CT1Kept& kept)
{
    CT1Figures f;
    // Only these fields come back from the last window. A year, signer, date, compensation or
    // liability typed there is not carried over, so each opening starts from freshly gathered
    // figures. Without the opened flag the first opening would copy an empty value.
    if (kept.opened) {
        const CT1Figures& k = kept.last;
        f.rrbNumber = k.rrbNumber;
        f.thirdParty = k.thirdParty;
        f.designeeName = k.designeeName;
        f.designeePhone = k.designeePhone;
        f.designeePin = k.designeePin;
        f.line12Sick = k.line12Sick;
        f.line12Fractions = k.line12Fractions;
        f.line12Other = k.line12Other;
        f.line16Apply = k.line16Apply;
        f.line16Refund = k.line16Refund;
    }
    // The order matters: the lists are reset and the schedule and header set before the figures
    // are collected, and the day totals are made before the lines are computed from the result.
    resetLiabilityLists(f);
    // Each opening starts as a semiweekly depositor, whatever was chosen last time, which is why
    // the day lists are the ones totalled below.
    f.line14Type = "S";
    ct1Header(s, f);
    CollectCT1Figures(s, f);
    TotalDayLiabilities(f);
    ComputeCT1Lines(f);
    return f;
}

} // namespace ct1setup

void ct1OverpaymentChoice(Session& s, CT1Figures& f)
{
    // No question when there is nothing overpaid or when a box is already marked. The mark stays
    // in the figures, so a second print from the same window does not ask again, and a mark kept
    // from the last window also answers for this one.
    if (f.line16.isZero() || clip(f.line16Apply) == "X" || clip(f.line16Refund) == "X")
        return;
    const int answer = message(s,
                               "There is an overpayment in line 16.  Would you like this |overpayment to be APPLIED "
                               "to the next return or REFUNDED?",
                               "Overpayment Handling", Icon::Question, "&Applied|&Refunded");
    // The answer is the button's position, 1 for Applied and 2 for Refunded. Any other result
    // leaves both boxes blank, and the caller prints all the same.
    if (answer == 1)
        f.line16Apply = "X";
    else if (answer == 2)
        f.line16Refund = "X";
}

void EditDailyTaxCT1(Session& s, const std::string& label, RRAmount& amount)
{
    // The entry needs a variable it can bind to, and the label is const, so a copy is shown.
    std::string shown = label;
    WindowManager w(s, "EditDailyTaxCT1", "Edit Tax Liability");
    w.prompt("Day of the Month:");
    w.entry("?MODDAYMONTH", shown).readonly();
    w.prompt("Tax Liability:");
    // Bound to the caller's own amount: what is typed lands there directly, and the result of run
    // is not passed on. Totals and lines are the caller's to bring up to date.
    w.entry("?MODTAXAMOUNT", amount, "@n-15.2b");
    w.button("?OK", "OK", [&] { w.close(RequestCompleted); });
    w.run();
}

void UpdateCT1Limits(Session& s)
{
    using namespace ct1setup;
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;
    // A reference into the session's slot, so what is written to it here is still there at the
    // next opening.
    auto& kept = s.slot<CT1Kept>();
    // The entries and handlers below refer to this local value, so it has to stay in place until
    // w.run() returns.
    CT1Figures f = openFigures(s, kept);

    WindowManager w(s, "UpdateCT1Limits", "CT-1 Form Setup");
    w.help("html/PR_Quarter_End_Reports.htm#pr_qer_federal_form_941").keepsPlace();
    Window& win = w.window();
    auto& sheet = w.sheet("?Sheet1");

    auto& header = w.tab(sheet, "Header && Footer Information");
    win.inside(&header);
    w.prompt("Name");
    w.entry("?MODCOMPANYNAME", f.companyName, "@s40");
    w.prompt("Employer identification number");
    w.entry("?MODEMPLOYERID", f.employerId, "@s20");
    w.prompt("Address (number and street)");
    w.entry("?MODADDRESS", f.address, "@s50");
    w.prompt("RRB number");
    w.entry("?MODRRBNUMBER", f.rrbNumber, "@s20");
    w.prompt("City, state, and ZIP code");
    w.entry("?MODCITYSTATEZIP", f.cityStateZip, "@s50");
    w.prompt("Calendar Year");
    w.entry("?MODYEAR", f.year, "@N_4");
    w.option("?MODCT1THIRDPARTY", "Third-Party Designee", f.thirdParty, {{"Yes", "1"}, {"No", "0"}});
    w.prompt("Designee's Name");
    w.entry("?MODCT1DESIGNEENAME", f.designeeName, "@s50");
    w.prompt("Designee's Phone");
    w.entry("?MODCT1DESIGNEEPHONE", f.designeePhone, "@s15");
    w.prompt("Designee's PIN");
    w.entry("?MODCT1DESIGNEEPIN", f.designeePin, "@s5");
    w.prompt("Signer's Name");
    w.entry("?MODCT1NAME", f.signerName, "@s50");
    w.prompt("Signer's Title");
    w.entry("?MODCT1TITLE", f.signerTitle, "@s40");
    w.prompt("Date");
    w.entry("?MODCT1DATE", f.date, "@d1b");
    calendarButton(w, "?MODCT1DATE", "?CALENDAR");
    dateKeys(w, "?MODCT1DATE", f.date);

    const std::string amount = "@n-15.2";
    auto& lines = w.tab(sheet, "Line Items");
    win.inside(&lines);
    // The entries bind to variables, so the rates get an array of their own that lives as long as
    // the window. Line n sits at index n - 1, as in f.comp and f.tax.
    std::array<Dec<7, 3>, 10> rates{};
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        rates[std::size_t(n - 1)] = ct1LineRate(f, n).value();
        w.prompt(ct1LineLabel(n));
        w.entry("?MODCT1LINE" + k + "COMP", f.comp[std::size_t(n - 1)], amount);
        w.entry("?MODCT1LINE" + k + "RATE", rates[std::size_t(n - 1)], "@n7.3~%~").readOnly = true;
        w.entry("?MODCT1LINE" + k + "TAX", f.tax[std::size_t(n - 1)], amount).readOnly = true;
    }
    w.prompt("11  Total tax based on compensation (add lines 1 through 10)");
    w.entry("?MODCT1LINE11", f.line11, amount).readOnly = true;
    w.prompt("Sick Pay");
    w.entry("?MODCT1LINE12SICK", f.line12Sick, amount);
    w.prompt("Fractions of Cents");
    w.entry("?MODCT1LINE12FRACTIONS", f.line12Fractions, amount);
    w.prompt("Other");
    w.entry("?MODCT1LINE12OTHER", f.line12Other, amount);
    w.prompt("12  Adjustments");
    w.entry("?MODCT1LINE12TOTAL", f.line12Total, amount).readOnly = true;
    w.prompt("13  Total taxes based on compensation");
    w.entry("?MODCT1LINE13", f.line13, amount).readOnly = true;
    w.option("?MODCT1LINE14TYPE", "Deposit Schedule", f.line14Type, {{"Semiweekly", "S"}, {"Monthly", "M"}});
    w.prompt("14  Total railroad retirement tax deposits for the year");
    // The same total is shown in four places. Each control needs its own name, hence the plain one
    // here, :2 on the month tab, and :3 and :4 on the two day tabs.
    w.entry("?MODCT1TOTALLIABILITY", f.totalLiability, amount).readOnly = true;
    w.prompt("15  Balance due");
    w.entry("?MODCT1LINE15", f.line15, amount).readOnly = true;
    w.prompt("16  Overpayment");
    w.entry("?MODCT1LINE16", f.line16, amount).readOnly = true;
    w.check("?MODCT1LINE16APPLY", "Apply to next return", f.line16Apply, "X", "");
    w.check("?MODCT1LINE16REFUND", "Refund", f.line16Refund, "X", "");

    // The liabilities: by month for a monthly depositor, by day for a semiweekly one.
    auto& byMonth = w.tab(sheet, "Tax Liability by Month", "?TABMONTH");
    win.inside(&byMonth);
    std::array<std::unique_ptr<ListRows>, 4> quarterLists;
    for (int q = 0; q < 4; ++q) {
        w.prompt(kQuarterHeaders[q]);
        quarterLists[std::size_t(q)] = std::make_unique<ListRows>(
            w, kQuarterUses[q], std::vector<ListRows::Column>{{"Month", "", 50}, {"Amount", "@n-15.2", 80}});
        // Asks for the double-click as an alert key; onList below turns that event into the same
        // edit as the change button.
        quarterLists[std::size_t(q)]->control().alert({Key::MouseLeft2});
        w.button(std::string(kQuarterUses[q]) + ":CHANGE", "Change Month Amount");
        w.prompt("Total:");
        w.entry("?MODCT1Q" + std::to_string(q + 1) + "TOTAL", f.quarterTotal[std::size_t(q)], amount).readOnly = true;
    }
    w.prompt("Total Liability for the year:");
    w.entry("?MODCT1TOTALLIABILITY:2", f.totalLiability, amount).readOnly = true;

    std::array<std::unique_ptr<ListRows>, 12> dayLists;
    std::array<Control*, 2> dayTabs{};
    for (int half = 0; half < 2; ++half) {
        dayTabs[std::size_t(half)] = &w.tab(sheet, half == 0 ? "Tax Liability by Day (Jan-Jun)"
                                                             : "Tax Liability by Day (Jul-Dec)",
                                            half == 0 ? "?TABDAY1" : "?TABDAY2");
        win.inside(dayTabs[std::size_t(half)]);
        // Months 0 to 5 go on the first day tab and 6 to 11 on the second, so the index into
        // dayLists, f.days and f.monthTotal is the month of the year less one.
        for (int m = 6 * half; m < 6 * half + 6; ++m) {
            w.prompt(ct1MonthName(m + 1));
            dayLists[std::size_t(m)] = std::make_unique<ListRows>(
                w, kMonthUses[m], std::vector<ListRows::Column>{{"Day", "@n2", 30}, {"Amount", "@n-15.2", 80}});
            dayLists[std::size_t(m)]->control().alert({Key::MouseLeft2});
            w.button(std::string(kMonthUses[m]) + ":CHANGE", "Change Day");
            w.prompt("Total:");
            // The total's name takes the first three letters in capitals: January gives
            // ?MODCT1JANTOTAL.
            std::string name = ct1MonthName(m + 1);
            w.entry("?MODCT1" + upper(name.substr(0, 3)) + "TOTAL", f.monthTotal[std::size_t(m)], amount).readOnly =
                true;
        }
        w.prompt("Total Liability for the year:");
        w.entry("?MODCT1TOTALLIABILITY:" + std::to_string(3 + half), f.totalLiability, amount).readOnly = true;
    }
    // Leaves the last tab, so that the buttons added further down belong to the window and not to
    // the July to December page.
    win.inside(nullptr);

    // Refills all sixteen lists from the figures. Rows are added in the order of f.quarters and
    // f.days, one for one, because changeMonth and changeDay use the selected position as an index
    // into them; sorting or skipping rows here would edit the wrong liability.
    auto showLists = [&] {
        for (int q = 0; q < 4; ++q) {
            auto& list = *quarterLists[std::size_t(q)];
            // Read before the list is cleared, so the clerk stays on the row just edited; a list
            // without a selection starts on its first row.
            const auto at = list.selected();
            list.clear();
            for (const auto& r : f.quarters[std::size_t(q)])
                list.add({.values = {Value(r.month), Value(r.amount.value())}});
            list.show();
            at ? list.select(*at) : list.selectFirst();
        }
        for (int m = 0; m < 12; ++m) {
            auto& list = *dayLists[std::size_t(m)];
            const auto at = list.selected();
            list.clear();
            for (const auto& r : f.days[std::size_t(m)])
                list.add({.values = {Value(std::int64_t(r.day)), Value(r.amount.value())}});
            list.show();
            at ? list.select(*at) : list.selectFirst();
        }
    };
    // Exactly one view of the liabilities is visible: the month tab for "M", both day tabs for
    // anything else.
    auto showSchedule = [&] {
        const bool monthly = f.line14Type == "M";
        byMonth.hidden = !monthly;
        dayTabs[0]->hidden = dayTabs[1]->hidden = monthly;
    };
    // For changes that affect which figures are gathered. Collecting comes before computing, and
    // the lists and tabs are refreshed last because they show the result.
    auto rebuild = [&] {
        CollectCT1Figures(s, f);
        ComputeCT1Lines(f);
        showLists();
        showSchedule();
        return Proceed;
    };
    showLists();
    showSchedule();
    w.onAccepted("?MODYEAR", rebuild);
    w.onAccepted("?MODCT1LINE14TYPE", rebuild);
    // A typed compensation or adjustment changes only the arithmetic, so nothing is collected
    // again and the lists need no refill.
    auto recompute = [&] {
        ComputeCT1Lines(f);
        return Proceed;
    };
    for (int n = 1; n <= 10; ++n)
        w.onAccepted("?MODCT1LINE" + std::to_string(n) + "COMP", recompute);
    for (const char* use : {"?MODCT1LINE12SICK", "?MODCT1LINE12FRACTIONS", "?MODCT1LINE12OTHER"})
        w.onAccepted(use, recompute);

    // The editor works on the session's label and amount, as when the host calls it; the amount comes back.
    auto edit = [&](const std::string& label, RRAmount& liability) {
        kept.dayMonth = label;
        kept.taxAmount = liability;
        EditDailyTaxCT1(s, kept.dayMonth, kept.taxAmount);
        // The parameter refers to the row inside f, so this assignment is what changes the return;
        // the caller then totals and recomputes.
        liability = kept.taxAmount;
    };
    auto changeMonth = [&](int q) {
        const auto at = quarterLists[std::size_t(q)]->selected();
        if (!at)
            return;
        // A reference, not a copy, so that the edit reaches the stored row.
        auto& row = f.quarters[std::size_t(q)][*at];
        edit(row.month, row.amount);
        // Totals first, then the lines, then the display: the year's total liability belongs to
        // the figures the lines are computed over.
        TotalMonthLiabilities(f);
        ComputeCT1Lines(f);
        showLists();
    };
    auto changeDay = [&](int m) {
        const auto at = dayLists[std::size_t(m)]->selected();
        if (!at)
            return;
        auto& row = f.days[std::size_t(m)][*at];
        // The day number serves as the editor's label, so the row for the 15th is shown as "15".
        edit(std::to_string(row.day), row.amount);
        // Day rows have their own totalling; changeMonth uses the one for month rows.
        TotalDayLiabilities(f);
        ComputeCT1Lines(f);
        showLists();
    };
    auto onList = [&w](const std::string& list, std::function<void()> edit) {
        // The handlers take their own copy of edit, since the parameter is gone once onList
        // returns. Refuse ends the event here because the edit has already done its work.
        w.before(EventKind::Accepted, list + ":CHANGE", [edit](const UiEvent&) {
            edit();
            return Refuse;
        });
        w.before(EventKind::AlertKey, list, [edit](const UiEvent& e) {
            // Other alert keys on the list go on to their normal handling.
            if (e.key != Key::MouseLeft2)
                return Proceed;
            edit();
            return Refuse;
        });
    };
    // The index is captured by value because the loop variable changes, while changeMonth is
    // captured by reference and must outlive the window's run.
    for (int q = 0; q < 4; ++q)
        onList(kQuarterUses[q], [&changeMonth, q] { changeMonth(q); });
    for (int m = 0; m < 12; ++m)
        onList(kMonthUses[m], [&changeDay, m] { changeDay(m); });

    // Nothing of the return is stored anywhere, so there is nothing to restore.
    w.button("?RESTORE", "Restore Figures from Last Session").disable();
    auto print = [&] {
        // Asked before printing, because the forms take the figures as const and can only print a
        // mark that is already in them.
        ct1OverpaymentChoice(s, f);
        printCT1Return(s, f);
    };
    w.button("?PRINT", "Print", print);
    printChoiceOnRightClick(w, "?PRINT", print);
    w.button("?CLOSE", "Close", [&] { w.close(RequestCompleted); });
    w.button("?HELP", "Help", [&] { s.ui().showHelp(win.helpFile, {}); });
    s.GLOBALRESPONSE = w.run();
    // Done however the window was closed. The whole value is stored, though openFigures takes back
    // only the clerk's lasting entries.
    kept.last = f;
    kept.opened = true;
}

} // namespace tespr
