// Timesheet form: what the employee timesheet of one batch offers the batch browse and the other modules.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerTimesheetExports(ExportTable& table);
void SelectPayPak(Session& s);            // applies a pay package to the timesheet in the header buffer
void TOGGLEEASYAUTOENTRYP2(Session& s);

} // namespace tespr
