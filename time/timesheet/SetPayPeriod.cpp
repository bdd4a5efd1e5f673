// "Select Pay Period End Date": the period end that every further new timesheet of the session takes.
// Only a new timesheet's first period is proposed (today); no rule is checked, a blank date stands.
#include "time/timesheet/Timesheet.h"

#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Window.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void SetPayPeriod(Session& s)
{
    auto& MOD = timesheetModule(s);
    if (MOD.TempQAction == 'I' && MOD.PERIODENDDATE.dayNumber() == 0)
        MOD.PERIODENDDATE = s.clock().today();

    WindowManager w(s, "SetPayPeriod", "Select Pay Period End Date");
    w.prompt("Pay Period End Date");
    w.entry("?PERIODENDDATE", MOD.PERIODENDDATE, "@d1b");
    calendarButton(w, "?PERIODENDDATE");
    w.button("?OK", "OK", [&] { w.close(RequestCompleted); });
    // The date is all the window asks: Enter in it takes it as OK does, through the button's own press.
    w.after(EventKind::Accepted, "?PERIODENDDATE", [&w](const UiEvent& e) {
        if (e.key == Key::Enter && !e.modifiers.shift)
            w.press("?OK");
        return Proceed;
    });
    w.run();
}

} // namespace tespr
