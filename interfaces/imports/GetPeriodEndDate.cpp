// The pay-period end date the timesheet import gives the timesheets it makes. Every opening starts from
// today. Only OK hands the date back: a close or Esc leaves no date, and the import then stops.
#include "interfaces/imports/Imports.h"

#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Window.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void GetPeriodEndDate(Session& s)
{
    auto& module = importModule(s);
    Date date = s.clock().today();
    WindowManager w(s, "GetPeriodEndDate", "Pay Period End Date");
    w.help("html/PR_Electronic_Timesheet_Import.htm");
    w.button("?BUTTON2", "OK", [&] { w.close(RequestCompleted); });
    w.prompt("Please supply a Pay Period End Date:", "?PROMPT1");
    auto& entry = w.entry("?MDATE", date, "@d1b");
    calendarButton(w, "?MDATE", "?POPCALENDAR");
    static constexpr char dateKeys[] = {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'};
    entry.alert({Key::KeypadPlus, Key::KeypadMinus});
    for (char k : dateKeys)
        entry.alerts.insert(charKey(k));
    w.before(EventKind::AlertKey, "?MDATE", [&](const UiEvent& e) {
        char key = keyChar(e.key);
        if (e.key == Key::KeypadPlus)
            key = '+';
        else if (e.key == Key::KeypadMinus)
            key = '-';
        if (!key)
            return Proceed;
        date = EDITDATE(s, date, key);
        return Refuse;
    });
    const int response = w.run();
    module.MDATE = response == RequestCompleted ? date : Date();
}

} // namespace tespr
