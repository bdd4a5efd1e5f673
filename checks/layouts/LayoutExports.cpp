// The check layouts in the procedure table, under the names the layout dispatch calls.
#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"

namespace tespr {

void registerLayoutExports(ExportTable& table)
{
    table.addInternal("PRINTPRLASER@F", noArguments(PrintPRLaser));
    table.addInternal("PRINTPRCKNIGERIA@F", noArguments(PrintPRCkNigeria));
    table.addInternal("PRINTPRCKCUSTOMVK@F", noArguments(PrintPRCkCustomVK));
}

} // namespace tespr
