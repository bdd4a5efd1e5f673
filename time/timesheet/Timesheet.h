// Timesheet form: what the employee timesheet of one batch offers the batch browse and the other modules.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerTimesheetExports(ExportTable& table);
void UpdatePRTimHd(Session& s);   // one employee's timesheet in the batch of the PRBATCH buffer

} // namespace tespr
