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

// The dialogs of the row in edit (`timesheetModule(s).grid->buffer`), changed in place.
// Tax and accrual codes; nothing to cancel, the line form saves or drops the row.
void UpdatePRTempQ2(Session& s);
// Equipment usage over the row's 7 or 14 days (units typed, or the day's hours with equipmentHoursDiffer 0);
// Cancel puts the row back. GLOBALRESPONSE 1 after OK.
void WeeklyEquipment(Session& s);

} // namespace tespr
