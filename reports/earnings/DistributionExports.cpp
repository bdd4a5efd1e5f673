#include "core/library/Library.h"
#include "reports/earnings/Earnings.h"

namespace tespr {

void registerDistributionExports(ExportTable&)
{
}

} // namespace tespr
