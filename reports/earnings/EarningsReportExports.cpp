// The earnings report in the procedure table.
#include "core/library/Library.h"
#include "reports/earnings/Earnings.h"
#include "reports/earnings/EarningsReport.h"

namespace tespr {

void registerEarningsReportExports(ExportTable& table)
{
    table.add("PRINTPREARNINGS@F", noArguments(PrintPREarnings));
}

} // namespace tespr
