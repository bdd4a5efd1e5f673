// What the employee list offers the rest of the library (the employee master's public header includes it): the list and picker, the search, the
// superintendent picker, the auto-entry switch, the order of an employee's deductions and the repair of
// Utah withholding tables stored without a table id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tespr {

class ExportTable;
class Session;

// The employee list (request 0), the library's employee picker (request 4) and its view (6).
void BrowsePREmp(Session& s);
// The free-text search over names and addresses; hands the chosen employee back through the session's
// employee-list state.
void SearchPREmp(Session& s);
// The superintendents, as a picker for other modules.
void SelectSuper(Session& s);
// Applies the suite's auto-entry setting to the library's auto-entry store, kept in the data folder.
void TOGGLEEASYAUTOENTRYPR(Session& s);

// What the employee list shares with the search, per session (per user): each clerk's list and search
// are their own. The list's Add fills the session's EmployeeDupQueue (Employees.h) for the form's save.
struct EmployeeListState {
    // The search hand-over: the list sets the switches and clears the id, the search answers the id.
    std::int32_t SearchEmployeeID = 0;
    std::uint8_t SearchShowActive = 1;
    std::uint8_t SearchShowInactive = 1;
    // Set by the saved-report-definition forms while their employee range is by name; the picker then
    // keeps its place instead of starting at the top.
    std::uint8_t EmployeeRangeByName = 0;
};
EmployeeListState& employeeListState(Session& s);

// The shown Social Security number: "XXX-XX-" and the last four digits; blank when there is none.
std::string maskedSSN(std::int32_t ssn);

// The order of the employee's (PRE: buffer) deductions. The moves take the highlighted deduction in the
// PRED: buffer; each answers true when it changed priorities (the form then redraws its lists). "Percent
// of Net" deductions always stay below every other kind. The writes are one transaction on the deduction
// file: a move that cannot get it, or whose write fails, changes nothing.
bool MoveDeductionToTop(Session& s);
bool MoveDeductionUp(Session& s);
bool MoveDeductionDown(Session& s);
bool MoveDeductionToBottom(Session& s);
// Moves "Percent of Net" deductions that sit above another kind to the bottom, one at a time; stops at
// the first failure. Answers true when anything moved.
bool KeepPercentOfNetLast(Session& s);

// Utah withholding tables stored with table id 0 get ids from the table file's numbering ("Single" the
// next free id, "Married" the one after), in one transaction, and only when such a table exists; the
// answer also names the federal and Utah Single and Married tables for a caller that matches an
// employee's Utah table to its federal one. Callers opened only to view do not call it.
struct UtahTables {
    std::uint16_t federalSingle = 0, federalMarried = 0;
    std::uint16_t utahSingle = 0, utahMarried = 0;
    int written = 0;          // tables given an id
    bool failed = false;      // reported; nothing was changed
};
UtahTables RepairUtahTaxTables(Session& s);

// The exports of the employee list: BROWSEPREMP@F, SELECTSUPER@F, TOGGLEEASYAUTOENTRYPR@F.
void registerEmployeeListExports(ExportTable& table);

} // namespace tespr
