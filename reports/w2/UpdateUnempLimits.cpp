// The form of one unemployment report definition on the shared definitions frame: the period (a quarter of
// a year, or a range of pay-period ending dates), the state and the orientation. Title, owner, lock, "Load
// Defaults" and "Save && &Print" are the frame's.
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Messages.h"
#include "reports/w2/Unemployment.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace unempform {

const std::vector<std::string> kStates = {
    "All States", "AB", "AL", "AK", "AZ", "AR", "BC", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL",
    "IN", "IA", "KS", "KY", "LA", "MB", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NB", "NE", "NL", "NS",
    "NT", "NU", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "ON", "OR", "PA", "PE", "PR", "QC", "RI",
    "SC", "SD", "SK", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "YT", "OS"};

// The last day of the third month counted from the date's month: February gives 30 April, December the
// end of February of the next year.
Date quarterEnd(Date from)
{
    int month = from.month() + 3, year = from.year();
    if (month > 12) {
        month -= 12;
        ++year;
    }
    return Date::fromYmd(year, month, 1) - 1;
}

} // namespace unempform

void UpdateUnempLimits(Session& s)
{
    using namespace unempform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unemploymentFamily());
    Window& w = f.window();
    f.history();
    f.remembers({"?PRLIM:REPORTTITLE", "?PRLIM:W2YEAR", "?PRLIM:DATEFROM", "?PRLIM:DATETO", "?PRLIM:JOBFROM"});
    f.before(EventKind::AlertKey, {}, [&f](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(f, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });

    // The quarter's dates, in the definition's year when it has one (else this year's).
    auto setQuarterDates = [&] {
        const int year = PRLIM.W2YEAR ? PRLIM.W2YEAR : s.clock().today().year();
        const QuarterDates q = quarterDates(year, PRLIM.QUARTER);
        if (!q.from)
            return;
        PRLIM.DATEFROM = Date(q.from);
        PRLIM.DATETO = Date(q.to);
    };
    f.onPrime([&] {
        PRLIM.W2YEAR = static_cast<UShort>(s.clock().today().year());
        setQuarterDates();
    });

    f.group("Period", "?PeriodGroup");
    f.prompt("Year:");
    f.entry("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n_4b");
    f.option("?PRLIM:PRINTINACTIVE", "", PRLIM.PRINTINACTIVE, {{"Select Quarter", "1"}, {"Select Date Range", "2"}});
    f.option("?PRLIM:QUARTER", "", PRLIM.QUARTER,
             {{"1st Quarter (Jan-Mar)", "1"}, {"2nd Quarter (Apr-Jun)", "2"}, {"3rd Quarter (Jul-Sep)", "3"},
              {"4th Quarter (Oct-Dec)", "4"}});
    w.inside(&f.group("", "?DATEGROUP"));
    f.prompt("Beginning Date:");
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d01b");
    calendarButton(f, "?PRLIM:DATEFROM", "?CALENDAR");
    f.prompt("Ending Date:");
    f.entry("?PRLIM:DATETO", PRLIM.DATETO, "@d01b");
    calendarButton(f, "?PRLIM:DATETO", "?CALENDAR:2");
    w.inside(nullptr);
    f.group("State", "?StateGroup");
    f.prompt("Calculate Wages for Following State");
    f.dropList("?PRLIM:JOBFROM", PRLIM.JobFrom, kStates);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});

    // The period kind decides which choice is usable.
    auto applyKind = [&] {
        const bool dates = PRLIM.PRINTINACTIVE == 2;
        w.control("?PRLIM:QUARTER").disable(dates || f.locked());
        for (const char* use : {"?DATEGROUP", "?PRLIM:DATEFROM", "?PRLIM:DATETO", "?CALENDAR", "?CALENDAR:2"})
            w.control(use).disable(!dates || f.locked());
    };
    f.onApply([&] {
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        applyKind();
    });
    f.after(EventKind::Accepted, "?PRLIM:PRINTINACTIVE", [&](const UiEvent&) {
        applyKind();
        return Proceed;
    });
    f.after(EventKind::Accepted, "?PRLIM:QUARTER", [&](const UiEvent&) {
        if (!f.inOkPass())
            setQuarterDates();
        return Proceed;
    });
    // Entering the Ending Date proposes the end of the quarter that the Beginning Date starts.
    f.after(EventKind::Selected, "?PRLIM:DATETO", [&](const UiEvent&) {
        if (PRLIM.DATEFROM)
            PRLIM.DATETO = quarterEnd(PRLIM.DATEFROM);
        return Proceed;
    });

    // Neither saved nor printed without a Beginning Date.
    f.beforeWrite([&] {
        if (PRLIM.DATEFROM)
            return Proceed;
        message(s, "You may not proceed until you enter a 'Quarter Beginning Date'", "NOTE...", Icon::Exclamation);
        w.select("?PRLIM:DATEFROM");
        return Refuse;
    });
    f.run();
}

} // namespace tespr
