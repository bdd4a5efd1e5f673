// The exports' procedures in the procedure table.
#include "core/library/Library.h"
#include "interfaces/exports/Exports.h"

namespace tespr {

void registerInterfaceExports(ExportTable& table)
{
    table.add("EXPORTADP@F", noArguments(ExportADP));
    table.add("EXPORTPAYCHEX@F", noArguments(ExportPaychex));
    table.add("EXPORTTIMESHEETS@F", noArguments(ExportTimesheets));
}

} // namespace tespr
