// The earnings report of one saved earnings definition, in its detail, summary and total forms.
#pragma once

namespace tespr {

class Session;

// Prints the "Earnings Detail" definition whose id stands in DECIMALVARIABLE: the employees it selects
// with their posted checks, the payroll detail, deductions, accruals, fringes and time off with employee
// and grand totals, and the count of full-time and part-time employees. GLOBALRESPONSE 1 when a report
// was put out, 2 when nothing was (cancelled, nothing selected, or a clerk who may not see pay).
void PrintPREarnings(Session& s);

} // namespace tespr
