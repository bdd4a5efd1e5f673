// The local quarter-end report in the procedure table.
#include "core/library/Library.h"
#include "reports/quarter_end/LocalQuarterEndFigures.h"
#include "reports/quarter_end/QuarterEnd.h"

namespace tespr {

void registerLocalQuarterEndExports(ExportTable& table)
{
    table.add("PRINTLOCALENDOFQUARTER@F", noArguments(PrintLocalEndOfQuarter));
}

} // namespace tespr
