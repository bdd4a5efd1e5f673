// Asks the clerk to confirm the check to void; the answer lives only in the timesheet module.
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "platform/window/Window.h"

namespace tespr {

void ConfirmCheck(Session& s)
{
    auto& module = timesheetModule(s);
    WindowManager w(s, "ConfirmCheck", "Confirmation");
    w.prompt("Is this the check you wish to void?", "?Question");
    auto answer = [&](bool yes) {
        module.CheckConfirmed = yes;
        w.close(RequestCompleted);
    };
    w.button("?BUTTON1", "&Yes", [&] { answer(true); });
    w.button("?BUTTON2", "&No", [&] { answer(false); });
    w.run();
}

} // namespace tespr
