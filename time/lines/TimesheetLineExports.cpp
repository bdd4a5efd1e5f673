// The line forms' entries in the procedure table.
#include "core/library/Library.h"
#include "platform/data/Session.h"
#include "platform/window/Window.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void registerTimesheetLineExports(ExportTable& table)
{
    table.addInternal("UpdatePRTimHdJob", noArguments(UpdatePRTimHdJob));
    table.addInternal("UpdatePRTimDetDaily", noArguments(UpdatePRTimDetDaily));
    table.addInternal("UpdatePRTimDetDaily2", noArguments(UpdatePRTimDetDaily2));
    table.add("LOGEQUIPMENTTIME@F", noArguments(LogEquipmentTime));
    table.addInternal("UpdatePRTimDetSalary", noArguments(UpdatePRTimDetSalary));
    // Interim entry until the job line form is built: it says so and saves nothing.
    table.addInternal("UpdatePRTimDetJob", noArguments([](Session& s) {
        timesheetModule(s).AddAgainFlag = false;
        message(s, "The job timesheet line form is not available yet.", "Job Timesheet Lines", Icon::Information);
        s.GLOBALRESPONSE = RequestCancelled;
    }));
}

} // namespace tespr
