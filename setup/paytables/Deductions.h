// Standard deductions and employer accruals: their form, their list (also the deduction picker), the list
// of employees that keep a deduction from being deleted, and the union fringe benefit table picker.
#pragma once

#include <vector>

#include "platform/data/Schema.h"
#include "platform/runtime/Str.h"
#include "platform/window/Colours.h"
#include "setup/paytables/PayTables.h"

namespace tespr {

class Session;
class ExportTable;

// The employees who carry a deduction, as the delete check of a deduction list found them: one list per
// session, emptied by each check, so that DisplayEmpQ shows the rows of the check that opened it.
struct EmployeeQueueRow {
    UShort EQEMPLOYEEID = 0;
    Str<50> EQEMPLOYEENAME;
    Colours idColours, nameColours;
};
struct EmployeeQueue {
    std::vector<EmployeeQueueRow> rows;
};

// Fills the session's EmployeeQueue with the employees who carry deduction `dedNumber`, in employee number
// order with the odd rows shaded; true when there is any.
bool findEmployeesWithDeduction(Session& s, UShort dedNumber);
// The delete check of a deduction, whoever asks for the delete: while employees carry it, they are shown
// (with a beep when beeps are on) and the answer is true; the deduction stays.
bool refuseDeductionInUse(Session& s, UShort dedNumber);

// The deductions and accruals; with SelectRecord the deduction picker (leaves the row in the PRDED buffer).
void BrowsePRDed(Session& s);
// Shows the session's EmployeeQueue: why a deduction cannot be deleted.
void DisplayEmpQ(Session& s);
// Picks a union fringe benefit table (leaves it in the PRUNTABL buffer).
void BrowsePRUnTabl(Session& s);

void registerDeductionExports(ExportTable& table);

} // namespace tespr
