// The line forms' entries in the procedure table.
#include "core/library/Library.h"
#include "platform/data/Session.h"
#include "platform/window/Window.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void registerTimesheetLineExports(ExportTable& table)
{
    table.addInternal("UpdatePRTimHdJob", noArguments(UpdatePRTimHdJob));
    table.addInternal("UpdatePRTimDetJob", noArguments(UpdatePRTimDetJob));
}

} // namespace tespr
