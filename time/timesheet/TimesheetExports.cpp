// The timesheet form's entries in the procedure table.
#include "core/library/Library.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

void registerTimesheetExports(ExportTable& table)
{
    (void)table;
}

} // namespace tespr
