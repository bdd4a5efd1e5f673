// The deduction definitions, the 401(k) export file and the deduction report in the procedure table.
#include "core/library/Library.h"
#include "reports/earnings/DeductionReports.h"
#include "reports/earnings/Earnings.h"

namespace tespr {

void registerDeductionReportExports(ExportTable& table)
{
    table.add("BROWSEDEDUCTIONREPORTLIMITS@F", noArguments(BrowseDeductionReportLimits));
    table.addInternal("UPDATEDEDUCTIONREPORTLIMITS@F", noArguments(UpdateDeductionReportLimits));
    table.addInternal("PRINTDEDUCTIONDEFINITION", noArguments(printDeductionDefinition));
    table.add("VIEW401KEXPORTFILE@F", noArguments(View401kExportFile));
    table.add("PRINTDEDUCTIONREPORT@F", noArguments(PrintDeductionReport));
}

} // namespace tespr
