// Asks for the hours worked when a per-hour standard deduction meets a check without hours; the hours are
// left in the timesheet module for the caller.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void GetTotalHours(Session& s)
{
    auto& module = timesheetModule(s);
    WindowManager w(s, "GetTotalHours", "Supply Total Number of Hours");
    w.prompt("The program has encountered a Standard Deduction which is based on the number of hours worked; "
             "however, no hours have been entered yet.",
             "?TEXT1");
    w.prompt("Please indicate the total number of hours worked by the employee during the pay period so the "
             "deduction can calculate properly.",
             "?TEXT2");
    w.prompt("Total Hours Worked", "?MOD:TOTALHOURS:PROMPT");
    w.entry("?MOD:TOTALHOURS", module.TOTALHOURS, "@n-15.2");
    w.button("?OK", "&OK", [&w] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
