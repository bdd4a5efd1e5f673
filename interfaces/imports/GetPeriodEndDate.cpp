// The pay-period end date the timesheet import gives the timesheets it makes. Every opening starts from
// today. Only OK hands the date back: a close or Esc leaves no date, and the import then stops.
#include "interfaces/imports/Imports.h"

#include "core/definitions/Definitions.h"
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Window.h"

namespace tespr {

void GetPeriodEndDate(Session& s)
{
    auto& module = importModule(s);
    Date date = s.clock().today();
    WindowManager w(s, "GetPeriodEndDate", "Pay Period End Date");
    w.help("html/PR_Electronic_Timesheet_Import.htm");
    w.button("?BUTTON2", "OK", [&] { w.close(RequestCompleted); });
    w.prompt("Please supply a Pay Period End Date:", "?PROMPT1");
    w.entry("?MDATE", date, "@d1b");
    calendarButton(w, "?MDATE", "?POPCALENDAR");
    dateKeys(w, "?MDATE", date);
    const int response = w.run();
    module.MDATE = response == RequestCompleted ? date : Date();
}

} // namespace tespr
