// State formats 2, 4 and 5 in the procedure table.
#include "core/library/Library.h"
#include "reports/state_quarter_end/StateFormats.h"
#include "reports/state_quarter_end/StateQuarterEnd.h"

namespace tespr {

void registerStateFormatExports(ExportTable& table)
{
    table.add("PRINTSTATEENDOFQUARTER2@F", noArguments(PrintStateEndofQuarter2));
    table.add("PRINTSTATEENDOFQUARTER4@F", noArguments(PrintStateEndofQuarter4));
    table.add("PRINTSTATEENDOFQUARTER5@F", noArguments(PrintStateEndofQuarter5));
}

} // namespace tespr
