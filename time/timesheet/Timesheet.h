// Timesheet form: what the employee timesheet of one batch offers the batch browse and the other modules.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerTimesheetExports(ExportTable& table);

} // namespace tespr
