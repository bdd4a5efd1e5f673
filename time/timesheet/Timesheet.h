// Timesheet form: what the employee timesheet of one batch offers the batch browse and the other modules.
#pragma once

#include <cstdint>

// The grids' row queue, which the grid line forms edit.
#include "time/timesheet/GridQueue.h"

namespace tespr {

class ExportTable;
class Session;
class Decimal;

void registerTimesheetExports(ExportTable& table);
void SelectPayPak(Session& s);            // applies a pay package to the timesheet in the header buffer
void TOGGLEEASYAUTOENTRYP2(Session& s);

// What one pay's standard deductions of the employee come to, before the pay is posted (unrounded money).
Decimal StandardDeductionEstimate(Session& s, std::uint16_t employee, const Decimal& gross, const Decimal& hours);
void StDedPopup(Session& s);                 // the current employee's standard deductions, read-only
void DistributeSalary(Session& s);           // answers in salaryDistribution(s).DistributeSalaryAnswer
void SetPayPeriod(Session& s);               // edits timesheetModule(s).PERIODENDDATE
void TimeCalendar(Session& s);               // who worked on which day, six weeks at a time
void ViewCalendarDetail(Session& s);         // the calendar's detail rows in a window of their own
void TestBox(Session& s);                    // the open form's weekly grid rows, bare
void UpdatePRTimHd(Session& s);   // one employee's timesheet in the batch of the PRBATCH buffer

} // namespace tespr
