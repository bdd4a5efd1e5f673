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

void registerFederalTaxExports(ExportTable& table);

} // namespace tespr
