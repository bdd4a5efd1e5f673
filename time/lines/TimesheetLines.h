// Daily, salary and job timesheet lines: what the line forms offer the timesheet form, the grids, the other
// pay and handwritten-check forms. The state the timesheet windows share lives per session here, because
// the line forms read and adjust the open timesheet's totals.
#pragma once

#include <string>
#include <string_view>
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

// --- The line look-ups, completion and hours already entered: they work on the line in the PRTD buffer. ---

// The texts a line form shows beside the distribution, 40 characters each.
struct LineDescriptions {
    std::string distribution;  // job name, account or equipment description
    std::string detail;        // cost-code or cost-category description
    std::string changeOrder;   // change-order description
    bool meterShown = false;   // the equipment and category take a meter reading
};
// What a routine asks of the form after it changed a field: the field's acceptance rules run, or it takes focus.
struct LineFollowUps {
    bool acceptJob = false;
    bool acceptCostCode = false;
    bool focusJob = false;
};

// Descriptions of the line's job (remembering it as the last job when the batch asks), cost code, change
// order (filling a blank number and the item's cost code), equipment, cost category and ledger account.
void LookupLineJob(Session& s, LineDescriptions& d);
void LookupLineCostCode(Session& s, LineDescriptions& d);
LineFollowUps LookupLineChangeOrder(Session& s, LineDescriptions& d);
void LookupLineEquipment(Session& s, LineDescriptions& d);
void LookupEquipmentCategory(Session& s, LineDescriptions& d);
void LookupLineAccount(Session& s, LineDescriptions& d);
// A new job line's job from the last one entered and its cost code from the employee or the last line.
LineFollowUps DefaultLineJobAndCostCode(Session& s);
// A typed cost code completed with `digits` digits: a type letter appended, or a type key replaced by its
// letter, or zeros added; anything else comes back as typed.
std::string CompleteCostCode(std::string_view typed, int digits);
// The same on the line's cost code with the session's cost-code length; the job goes to JOBFIELD.
void CompleteCostCodeEntry(Session& s);
// The change-order number typed on a job line (`ChangeOrder`): blank drops the item; without a job the user
// is told to pick one; without a cost code the picker opens; otherwise the job's last change order of that
// number with an item on the line's cost code gives the item, or "Not Found".
LineFollowUps CompleteChangeOrderEntry(Session& s, LineDescriptions& d);
// The change-order picker of a job line; true when the user picked an item, which the line then carries.
bool PickLineChangeOrder(Session& s, LineDescriptions& d);
// After the line's cost code passed its checks: the item picked for this line when it covers that cost
// code, else none. The pick is used up, so a later line or cost code never inherits it.
LineFollowUps ChangeOrderAfterCostCode(Session& s, LineDescriptions& d);
// The hours the line's employee has on the line's date: this line, unposted and posted lines.
void ShowHoursAlreadyEntered(Session& s);
// The first entry of the hours list rebuilt from the line being edited.
void RefreshCurrentHoursEntry(Session& s);
// A total above eight hours is shown in red.
bool HoursEnteredOverDay(const TimesheetModule& m);
// Keeps the hours panel's state in the user's row when it changed: only that field, on a fresh read.
void SaveHoursPanelSetting(Session& s);

void registerTimesheetLineExports(ExportTable& table);

} // namespace tespr
