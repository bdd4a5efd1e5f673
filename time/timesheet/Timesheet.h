// Timesheet form: what the employee timesheet of one batch offers the batch browse and the other modules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The grids' row queue, which the grid line forms edit.
#include "time/timesheet/GridQueue.h"

namespace tespr {

class ExportTable;
class Session;
class Decimal;
class FormWindow;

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

// The employee entry of the forms that take one employee (the timesheet, the handwritten check): a number
// or the start of a last name typed, the picker, and the drop list of names.

// The employee number an entry that matched nobody leaves in the header: no employee has it. A number typed
// above it stands for nobody too; employees numbered above it are reached through the picker.
inline constexpr std::uint16_t noEmployee = 65532;
// The employee into the PREMP buffer; false when none has the number.
bool fetchEmployee(Session& s, std::uint16_t id);
// What was typed: digits and spaces are a number (one at or above noEmployee is nobody: it never wraps onto
// an employee), anything else the start of a last name, matched without regard to case. `id` is the
// number, the first employee by name that matched, or noEmployee; `matches` counts the names matched.
struct TypedEmployee {
    std::uint16_t id = 0;
    int matches = 0;
};
TypedEmployee typedEmployee(Session& s, std::string_view typed, bool activeOnly);
// The employee picker (the form's lookup 1) opened at `from`; the employee picked, none when closed.
std::optional<std::uint16_t> pickEmployee(FormWindow& w, std::uint16_t from);
// The drop list of names, last name first; `activeOnly` leaves out inactive employees and puts an empty
// row first.
struct EmployeeNameRow {
    std::string fullName;
    std::uint16_t id = 0;
};
std::vector<EmployeeNameRow> fillEmployeeNames(FormWindow& w, const std::string& list, bool activeOnly);
// The employee of the name chosen in the list; 0 for none.
std::uint16_t employeeNamed(const std::vector<EmployeeNameRow>& rows, std::string_view fullName);
// Several names matched: the list shows the first of them, takes the focus and drops open for the pick.
void offerMatchingNames(FormWindow& w, const std::string& list);

} // namespace tespr
