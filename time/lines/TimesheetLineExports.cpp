// The line forms' entries in the procedure table.
#include "core/library/Library.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void registerTimesheetLineExports(ExportTable& table)
{
    table.addInternal("UpdatePRTimHdJob", noArguments(UpdatePRTimHdJob));
}

} // namespace tespr
