// Federal taxes: the wage base table, the federal withholding tables and the federal setup windows.
#pragma once

#include <cstdint>

namespace tespr {

class Session;
class ExportTable;

// The Social Security wage base of a calendar year (2020, not 20); 0 for a year the table lacks.
std::int32_t GETSSLIMIT(std::uint16_t year);

// One federal withholding table with its standard and alternate schedules; answers in GLOBALRESPONSE.
void UpdatePRFedTax(Session& s);
// One bracket row of a federal table; the second name is a separate entry point to the same form.
void UpdatePRFedTaxItem(Session& s);
void UpdatePRFedTaxItem2(Session& s);

// The "Federal Tax Setup" window over the company record and the federal withholding tables.
void UpdatePRFed(Session& s);

// GLO:PAYROLLTYPE, kept in a session slot: 1 = railroad payroll; set by the federal setup's OK.
struct PayrollTypeGlobal {
    int PAYROLLTYPE = 0;
};

void registerFederalTaxExports(ExportTable& table);

} // namespace tespr
