// The employee master as the rest of the library reaches it: the employee form, the values of the employee
// module that the forms it opens share, and the services of the form that others call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "employees/master/EmployeeList.h"

namespace tespr {

class ExportTable;
class Session;
struct PREMP;

// Whether the user may change the employee in the PRE buffer or its sub-records: the employee right, and
// for an executive's record (unless `executive` is false: a new employee) the executive right too. A refusal
// is told ("Access Denied").
bool mayChangeEmployee(Session& s, bool executive = true);

// Enters the employee master's procedures in the procedure table.
void registerEmployeeExports(ExportTable& table);

// The employee form: GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, with the employee in the PRE
// buffer for all but insert; answers 1 or 2 in GLOBALRESPONSE (a view always 2). A delete shows no form: it
// runs the employee list's delete rules and asks the clerk itself. Exported as UPDATEPREMP.
void UpdatePREmp(Session& s);

// Whether the session's user may make the change a request asks for (1 insert, 2 change, 3 delete) to the
// employee in the PRE buffer, or to the rows kept under it: the employee right, and for an employee already
// on file who is an executive, the executive right too. A refusal is told ("Access Denied"). Other requests
// need no right.
bool mayChangeEmployee(Session& s, int request, bool newEmployee = false);

// Values of the employee module, per session, that the employee form sets and the forms it opens read (the
// federal table's name the W-4 dialog shows is EmployeeW4Module's).
struct EmployeeModule {
    int CURRENTYEAR = 0;                          // year of the current fiscal period's first date
    int currentMonth = 0;                         // its month
    std::vector<std::uint16_t> EmployeeDedNumbers; // the deduction numbers the employee already uses
    int DeductionSaved = 0;                       // raised by the deduction form after a save
    std::uint8_t FringeID = 0;                    // MOD:FringeID: the fringe whose years the form shows
};
EmployeeModule& employeeModule(Session& s);
// Sets the module's CURRENTYEAR and month: those of the current fiscal period's first date, else today's.
void setCurrentYear(Session& s);

// The employees known to the employee list, for the duplicate checks of a new employee: kept per user.
struct EmployeeDupEntry {
    std::int32_t ssn = 0;
    std::string name;
    std::string license;
};
struct EmployeeDupQueue {
    std::vector<EmployeeDupEntry> rows;
};

// The display name of the name parts: preferred name + last name, else first name + middle initial + ". " +
// last name, else first + last; then ", " + the suffix.
std::string BuildDisplayName(const PREMP& e);

// An account number as lists and notes show it: "X" for each character but the last four.
std::string maskedAccount(std::string_view digits);

// Refills EmployeeDedNumbers with the deduction numbers of the employee in the PRE buffer.
void CollectDeductionNumbers(Session& s);

} // namespace tespr
