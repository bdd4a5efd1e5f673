#include "core/library/Library.h"
#include "reports/commission/Commission.h"

namespace tespr {

void registerCommissionExports(ExportTable& table)
{
    table.add("BROWSECOMMISSIONREPORTLIMITS@F", noArguments(BrowseCommissionReportLimits));
    table.addInternal("UPDATECOMMISSIONREPORTLIMITS@F", noArguments(UpdateCommissionReportLimits));
    table.add("UPDATECOMMISSIONPROFITSHAREDETAIL@F", noArguments(UpdateCommissionProfitShareDetail));
    table.addInternal("UPDATECOMMISSIONPROFITSHAREREPORT@F", noArguments(UpdateCommissionProfitShareReport));
    table.addInternal("PRINTCOMMISSIONDEFINITION", noArguments(printCommissionDefinition));
    // The three reports.
    table.add("PRINTCOMMISSIONPROFITSHAREREPORT@F", noArguments(PrintCommissionProfitShareReport));
    table.add("PRINTCOMMISSIONREPORT@F", noArguments(PrintCommissionReport));
    table.add("PRINTEMPLOYEEPROFITREPORT@F", noArguments(PrintEmployeeProfitReport));
}

} // namespace tespr
