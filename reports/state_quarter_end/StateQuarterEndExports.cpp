// State formats 1 and 3 in the procedure table.
#include "core/library/Library.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "reports/state_quarter_end/StateQuarterEnd.h"

namespace tespr {

void registerStateQuarterEndExports(ExportTable& table)
{
    table.add("PRINTSTATEENDOFQUARTER@F", noArguments(PrintStateEndofQuarter));
    table.add("PRINTSTATEENDOFQUARTER3@F", noArguments(PrintStateEndofQuarter3));
}

} // namespace tespr
