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
    // Interim entries until the tax and accrual codes window and the equipment time log are built: they say
    // so and change nothing.
    table.addInternal("UpdatePRTimDetDaily2", noArguments([](Session& s) {
        message(s, "The tax and accrual codes window is not available yet.", "Tax and Accrual Codes", Icon::Information);
        s.GLOBALRESPONSE = RequestCancelled;
    }));
    table.addInternal("LOGEQUIPMENTTIME@F", noArguments([](Session& s) {
        message(s, "The equipment time log is not available yet.", "Equipment Time", Icon::Information);
        s.GLOBALRESPONSE = RequestCancelled;
    }));
    // Interim entry until the job line form is built: it says so and saves nothing.
    table.addInternal("UpdatePRTimDetJob", noArguments([](Session& s) {
        timesheetModule(s).AddAgainFlag = false;
        message(s, "The job timesheet line form is not available yet.", "Job Timesheet Lines", Icon::Information);
        s.GLOBALRESPONSE = RequestCancelled;
    }));
}

} // namespace tespr
