// Weekly and bi-weekly timesheet lines: the grid line forms the timesheet form opens on the current row of
// its grid (time/timesheet/GridQueue.h, through Timesheet.h).
#pragma once

namespace tespr {

class ExportTable;
class Session;

// The weekly and bi-weekly line forms, opened by the timesheet form on its grid (`timesheetModule(s).grid`)
// with `TempQAction` 'I' (a new row, primed from the employee and the batch) or 'C' (the queue's current
// row in its buffer). OK checks the row and writes it into the queue (appended, or over the current row)
// and, after an insert, sets AddAgainFlag when the batch adds again; Cancel leaves the queue as it was.
void UpdatePRTempQ(Session& s);
void UpdatePRTempQ14(Session& s);

void registerGridLineExports(ExportTable& table);

} // namespace tespr
