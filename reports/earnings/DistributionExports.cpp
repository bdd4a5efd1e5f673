// The transaction distribution in the procedure table: the earnings dispatcher calls it for a definition
// of the "Transaction Distribution" format, with the definition's id in DECIMALVARIABLE.
#include "core/library/Library.h"
#include "reports/earnings/Distribution.h"
#include "reports/earnings/Earnings.h"

namespace tespr {

void registerDistributionExports(ExportTable& table)
{
    table.add("PRINTTRANSDISTRIBUTION@F", noArguments(PrintTransDistribution));
}

} // namespace tespr
