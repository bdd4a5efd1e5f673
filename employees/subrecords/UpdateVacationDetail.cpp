// One time-off accrual rule in detail: how it accrues, its balance and limits, and the figures taken per
// week, month and year. It edits the row of the accrual list in place; the Close button refuses a due date
// that has passed.
#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Str.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace {

// Builds a window over the accrual row that m.current picks, registers handlers that keep its
// controls in step, then runs it until it closes. The interval steers the layout: together with
// the annual limit and the reset choice it decides, in visibility(), which controls are enabled,
// shown and how they are labelled. One pair of year-to-date fields serves every row of the year
// list, so keepYear and showYear carry figures between those fields and the chosen year. The
// handlers hold references to locals, which works because run() is called inside the same
// function.
bool perPeriodInterval(std::string_view interval)
{
    return clipView(interval) == "Month" || clipView(interval) == "Year";
}

// The taken figures of one kind in a year's row.
std::pair<Decimal*, Decimal*> takenOf(AccrualYearRow& y, std::string_view kind)
{
    if (clipView(kind) == "Sick")
        return {&y.AYQSICKHOURS, &y.AYQSICKDOLLARS};
    if (clipView(kind) == "Pension")
        return {&y.AYQPENSIONHOURS, &y.AYQPENSIONDOLLARS};
    // Any other kind, a blank one included, lands on the vacation figures, so a new kind needs its
    // own test above or it would read and overwrite vacation.
    return {&y.AYQVACATIONHOURS, &y.AYQVACATIONDOLLARS};
}

} // namespace

void UpdateVacationDetail(Session& s)
{
    auto& m = accrualModule(s);
    // With an empty list or an index past its end the window never opens. The reference taken next
    // stays in use until the window has closed, so the row must not be removed meanwhile.
    if (m.current >= m.AccrualQueue.size())
        return;
    AccrualRow& r = m.AccrualQueue[m.current];
    auto& years = m.AccrualYearQueue;
    const auto& PRE = s.buffer<PREMP>();
    Date hireDate = PRE.HireDate;
    const Date today = s.clock().today();

    WindowManager w(s, "UpdateVacationDetail",
                    "Time Off Accrual Setup Detail (" + std::string(clipView(PRE.FullName.view())) + ")");
    Window& win = w.window();
    w.keepsPlace();
    w.help("html/PR_Employees.htm#pr_vac_sick_pay_and_pension__button_");

    w.option("?AQBASE", "Track this accrual based on", r.AQBASE, {{"Hours", "Hour"}, {"Dollars", "Dollar"}});
    w.prompt("Accrue");
    realEntry(w, "?AQRATE", r.AQRATE, "@n-12.5");
    auto& unitWord = w.prompt("hours", "?UnitWord");
    w.prompt("Every", "?AQFREQUENCY:PROMPT");
    auto& frequency = w.entry("?AQFREQUENCY", r.AQFREQUENCY, "@n4");
    w.dropList("?AQINTERVAL", r.AQINTERVAL, {"Hour", "Reg. Hour", "Pay Period", "Month", "Year"});
    auto& limitType = w.check("?AQLIMITTYPE", "Annual Limit", r.AQLIMITTYPE);
    auto& datePrompt = w.prompt("Next Accrual Date", "?AQDATE:PROMPT");
    auto& date = w.entry("?AQDATE", r.AQDATE, "@d2b");
    auto& calendar = w.button("?CALENDAR", "...", [&] {
        if (auto d = s.ui().calendar("Select a Date", r.AQDATE))
            r.AQDATE = *d;
    });
    w.onKey(Key::F2, [&] {
        if (win.focus() == "?AQDATE")
            w.press("?CALENDAR");
    });
    auto& reset = w.check("?AQRESET", "", r.AQRESET);
    w.prompt("Accrued Year to Date", "?AQHOURSACCRUED:PROMPT");
    realEntry(w, "?AQHOURSACCRUED", r.AQHOURSACCRUED, "@n-12.2");
    w.prompt("Carried over from Prior Year", "?AQCARRYOVER:PROMPT");
    w.entry("?AQCARRYOVER", r.AQCARRYOVER, "@n-12.2");
    w.prompt("Maximum Carry-over Allowed", "?AQMAXCARRYOVER:PROMPT");
    w.entry("?AQMAXCARRYOVER", r.AQMAXCARRYOVER, "@n-12.2");
    auto& calcOn = w.check("?AQCALCONCALC", "Accrue " + clip(r.AQTYPE) + " when taking Paid Time Off", r.AQCALCONCALC);
    w.prompt("Remaining to be used");
    realEntry(w, "?AQEARNED", r.AQEARNED, "@n-12.2");
    w.prompt("Maximum employee can use per year");
    w.entry("?AQANNUALMAX", r.AQANNUALMAX, "@n-12.2");
    w.prompt("Maximum employee can accrue");
    w.entry("?AQLIMIT", r.AQLIMIT, "@n-12.2");
    w.prompt("Hire Date:");
    w.text("?HireDate", hireDate).picture = "@d2b";

    // Taken figures: week and month edit the row; the year fields follow the year chosen in the list.
    w.prompt("Week to Date");
    w.entry("?AQWTDHOURS", r.AQWTDHOURS, "@n-10.2");
    w.entry("?AQWTDDOLLARS", r.AQWTDDOLLARS, "@n-12.2");
    w.prompt("Month to Date");
    w.entry("?AQMTDHOURS", r.AQMTDHOURS, "@n-10.2");
    w.entry("?AQMTDDOLLARS", r.AQMTDDOLLARS, "@n-12.2");
    ListRows yearList(w, "?YearList", {{.header = "Year", .picture = "@n4"}});
    w.prompt("Year to Date");
    w.entry("?AQYTDHOURS", r.AQYTDHOURS, "@n-10.2");
    w.entry("?AQYTDDOLLARS", r.AQYTDDOLLARS, "@n-12.2");
    // An index into years that doubles as the row number in the list, since rows are added in the
    // same order; sorting or skipping rows in one of them would store figures under the wrong
    // year. It stays empty when no row is for the current year, and keepYear then does nothing
    // until a year is chosen.
    std::optional<std::size_t> shownYear;
    for (std::size_t i = 0; i < years.size(); ++i) {
        yearList.add({.values = {std::int64_t(years[i].AYQYEAR)}});
        if (years[i].AYQYEAR == today.year())
            shownYear = i;
    }
    yearList.show();
    if (shownYear)
        yearList.select(*shownYear);
    // The fields hold the figures of the year they were typed for until another year is chosen.
    auto keepYear = [&] {
        if (!shownYear)
            return;
        auto [hours, dollars] = takenOf(years[*shownYear], r.AQREALTYPE);
        *hours = r.AQYTDHOURS;
        *dollars = r.AQYTDDOLLARS;
    };
    auto showYear = [&] {
        // The old year must be stored before shownYear moves. With 2025 showing 16 hours and 2024
        // chosen, the 16 goes into the 2025 row first, then the fields load 2024; the other way
        // round, 16 would be written over 2024.
        keepYear();
        shownYear = yearList.selected();
        if (!shownYear)
            return;
        auto [hours, dollars] = takenOf(years[*shownYear], r.AQREALTYPE);
        r.AQYTDHOURS = *hours;
        r.AQYTDDOLLARS = *dollars;
    };
    w.after(EventKind::Selected, "?YearList", [&](const UiEvent&) { keepYear(); return Proceed; });
    w.after(EventKind::NewSelection, "?YearList", [&](const UiEvent&) { showYear(); return Proceed; });

    auto followBase = [&] { unitWord.text = r.AQBASE == "Hour" ? "hours" : "dollars"; };
    auto visibility = [&] {
        const bool periodic = perPeriodInterval(r.AQINTERVAL);
        // A Month or Year interval has no annual limit, so the flag is cleared in the row itself,
        // not just hidden. This also happens on the first call, before the user touches anything,
        // and choosing another interval later does not bring the flag back.
        if (periodic)
            r.AQLIMITTYPE = 0;
        const bool annual = !periodic && r.AQLIMITTYPE != 0;
        frequency.disable(!periodic);
        win.control("?AQFREQUENCY:PROMPT").disable(!periodic);
        date.disable(!periodic && !annual);
        calendar.disable(!periodic && !annual);
        datePrompt.text = annual ? "Limit Reset Date" : "Next Accrual Date";
        limitType.hide(periodic);
        for (const char* use : {"?AQHOURSACCRUED", "?AQHOURSACCRUED:PROMPT"})
            win.control(use).hide(!periodic && !annual);
        reset.hide(!periodic && !annual);
        reset.text = periodic ? "Reset 'Remaining to be used' total to zero each time new units are accrued"
                              : "Reset 'Remaining to be used' to zero on 'Limit Reset Date'";
        // Carry-over applies only under an annual limit that does not reset the remainder to zero,
        // because after a reset nothing is left to carry.
        const bool carry = annual && r.AQRESET == 0;
        for (const char* use : {"?AQCARRYOVER", "?AQCARRYOVER:PROMPT", "?AQMAXCARRYOVER", "?AQMAXCARRYOVER:PROMPT"})
            win.control(use).hide(!carry);
        // Shown for "Hour" and "Reg. Hour" alone, the two choices in the list that contain the
        // word.
        calcOn.hide(clipView(r.AQINTERVAL).find("Hour") == std::string_view::npos);
    };
    followBase();
    visibility();
    win.select("?AQBASE");

    w.after(EventKind::Accepted, "?AQBASE", [&](const UiEvent&) { followBase(); return Proceed; });
    w.after(EventKind::Accepted, "?AQINTERVAL", [&](const UiEvent&) {
        const auto interval = clipView(r.AQINTERVAL);
        // Hourly accrual works per single hour and its frequency field is disabled, so an older
        // frequency is folded into the rate: 2 every 40 becomes 0.05 every 1. Setting the
        // frequency to 1 keeps a second acceptance from dividing again.
        if ((interval == "Hour" || interval == "Reg. Hour") && r.AQFREQUENCY != Decimal(1)) {
            // A blank frequency accrued every time: the rate stands as it is.
            if (!r.AQFREQUENCY.isZero())
                r.AQRATE = r.AQRATE / r.AQFREQUENCY.toDouble();
            r.AQFREQUENCY = Decimal(1);
        }
        visibility();
        return Proceed;
    });
    for (const char* use : {"?AQLIMITTYPE", "?AQRESET"})
        w.after(EventKind::Accepted, use, [&](const UiEvent&) { visibility(); return Proceed; });

    auto refuseDate = [&](const char* text) {
        message(s, text, "Incorrect Date", Icon::Exclamation);
        win.select("?AQDATE");
    };
    w.button("?Close", "&Close", [&] {
        // An empty date has day number 0 and counts as past, while today's date does not. The date
        // matters only if something depends on it: a positive rate per month or year, or an annual
        // limit.
        const bool past = r.AQDATE.dayNumber() == 0 || r.AQDATE < today;
        if (perPeriodInterval(r.AQINTERVAL) && r.AQRATE > 0 && past)
            return refuseDate("The Next Accrual Date must be a future date.");
        if (r.AQLIMITTYPE != 0 && past)
            return refuseDate("The Limit Reset Date must be a future date.");
        w.close(RequestCompleted);
    });
    w.button("?Help", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    w.run();
    // Figures typed for the last shown year have no later selection to store them, so they are put
    // into its row once the window has ended.
    keepYear();
}

} // namespace tespr
