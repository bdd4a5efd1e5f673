#include "core/library/Library.h"
#include "reports/earnings/Earnings.h"

namespace tespr {

void registerEarningsReportExports(ExportTable&)
{
}

} // namespace tespr
