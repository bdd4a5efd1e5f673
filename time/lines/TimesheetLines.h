// Daily, salary and job timesheet lines: what the line forms offer the timesheet form, the grids, the other
// pay and handwritten-check forms. The state the timesheet windows share lives per session here, because
// the line forms read and adjust the open timesheet's totals.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class ExportTable;
class Session;

// The totals of one open timesheet form, which the line forms it opens read and adjust.
struct TimesheetTotals {
    Decimal GTREGHOURS, GTOVTHOURS, GTPREMIUMHOURS;  // hours
    Decimal GTGROSSPAY, GTNONTAX, GTDEDUCTIONS;      // money
};

// One row of the hours already entered on a line's date.
struct HoursEnteredRow {
    std::string description;  // 70
    Decimal hours;
};

// The timesheet windows' shared values, one set per session (two clerks never share them).
struct TimesheetModule {
    Date PERIODENDDATE;                 // pay period end proposed for new timesheets
    char TempQAction = ' ';             // 'I' new, 'C' change: request of the pay period and grid line forms
    bool AddAgainFlag = false;          // the list that opened a line form adds again after a saved line
    bool RecalcTotalsPending = false;   // a line form saved a line: the timesheet recomputes its totals
    bool BatchListRefresh = false;      // the batch browse reloads its list
    int allowOvertime = 0;              // overtime entry of the open timesheet: 0 regular only, 1 overtime, 2 premium
    TimesheetTotals* totals = nullptr;  // the open timesheet form's totals; null when none is open

    // State of the line routines.
    std::string lastJob;                // 10
    std::string lastJobAndCostCode;     // job (10) + cost code (14)
    bool skipNextJobDefault = false;
    char prevailingWageSource = 'J';    // 'C' certified craft dictionary, 'J' job wage table
    bool ignoreDefaultCertified = false;
    bool hoursPanelOpen = false;
    std::vector<HoursEnteredRow> hoursEntered;
    Decimal hoursEnteredTotal;
    Decimal valueAtSelection;
    bool fieldSelected = false;
};
TimesheetModule& timesheetModule(Session& s);

// The job timesheet form the batch browse opens (GLOBALREQUEST 1, 2, 3 or 6; PRTIMHDJ and PRBATCH in their
// buffers); it answers in GLOBALRESPONSE.
void UpdatePRTimHdJob(Session& s);

void registerTimesheetLineExports(ExportTable& table);

} // namespace tespr
