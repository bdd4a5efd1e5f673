// The earnings, distribution and deduction reports and their definitions, as the procedure table enters
// them: no other subsystem calls into these reports.
#pragma once

namespace tespr {

class ExportTable;

// The earnings definitions' browse, form and dispatcher, the earnings detail repair and the payroll
// summary by hour class.
void registerEarningsDefinitionExports(ExportTable& table);
// The earnings report in its detail, summary and total forms.
void registerEarningsReportExports(ExportTable& table);
// The transaction distribution.
void registerDistributionExports(ExportTable& table);
// The deduction definitions, the 401(k) export file and the deduction report.
void registerDeductionReportExports(ExportTable& table);

} // namespace tespr
