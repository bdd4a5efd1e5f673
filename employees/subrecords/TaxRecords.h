// An employee's state and local tax records and dependants: their forms, which the employee form opens
// through the procedure table by their names, the states a local row may take, and the encoding of
// health-coverage months that the health-coverage forms share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class ExportTable;
class Session;

// The form of one PREMPS row: GLOBALREQUEST 1 add, 2 change, 6 view, with the employee in the PRE buffer and
// the row in the PRES buffer (for an add, PRES:EmployeeID primed). Answers 1 when the row was saved.
void UpdatePREmployeeStateTax(Session& s);
// The form of one PREMPL row, the same way over the PREL buffer.
void UpdatePREmployeeLocalTax(Session& s);
// The form of one dependant (PREMPDEP, PREP buffer): 1 add, 2 change, 3 delete, 6 view.
void UpdatePREmpDep(Session& s);

// Whether the user may make a change of `request` to a row of the employee in the PRE buffer: the employee
// right, and for an executive the executive right, unless the employee is not on file yet (being added).
bool MayChangeEmployeeRow(Session& s, int request);

// The states of the employee's state rows, in key order: the states whose localities a local row may take.
std::vector<std::string> EmployeeTaxStates(Session& s, std::uint16_t employee);

// Health-coverage months (PREP:CoverageMonths, PRE:HealthCoverage): "X" alone = all twelve months, all blanks
// = none, otherwise a blank and one flag per month, January first.
enum class Coverage { None, AllYear, PartYear };
struct CoverageMonths {
    Coverage kind = Coverage::None;
    std::array<bool, 12> months{};
};
CoverageMonths readCoverage(std::string_view stored);
// The stored form: blanks, "X", or a blank and the twelve flags; part of a year without a month is none.
std::string storeCoverage(const CoverageMonths& c);

// Enters the forms in the procedure table under their names (they are not exported to the host).
void registerTaxRecordExports(ExportTable& table);

} // namespace tespr
