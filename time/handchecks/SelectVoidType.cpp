// Which kind of void the clerk enters into the open batch: a posted check or posted timesheets. The answer
// is left in the timesheet module for the batch window; closing without a choice leaves what it set.
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "platform/window/Window.h"

namespace tespr {

void SelectVoidType(Session& s)
{
    auto& module = timesheetModule(s);
    WindowManager w(s, "SelectVoidType", "Entry Type");
    auto choose = [&](char type) {
        module.ChosenEntryType = type;
        w.close(RequestCompleted);
    };
    w.button("?BUTTON2", "Void a Posted &Check", [&] { choose('V'); });
    w.button("?BUTTON3", "Void Posted &Timesheets", [&] { choose('S'); });
    // The arrows step between the two buttons as Tab and Shift+Tab do.
    w.window().alert(Key::Up);
    w.window().alert(Key::Down);
    w.run();
}

} // namespace tespr
