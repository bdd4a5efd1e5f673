#include "reports/quarter_end/QuarterEnd.h"

#include "core/library/Library.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"

namespace tespr {

void registerFederalQuarterEndExports(ExportTable& table)
{
    table.add("PRINTFEDENDOFQUARTER@F", noArguments(PrintFedEndOfQuarter));
}

} // namespace tespr
