// The check layouts in the procedure table, under the names the layout dispatch calls.
#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"

namespace tespr {

void registerLayoutExports(ExportTable& table)
{
    table.addInternal("PRINTPRLASER@F", noArguments(PrintPRLaser));
    table.addInternal("PRINTPR9039B@F", noArguments(PrintPR9039b));
    table.addInternal("PRINTPR9085B@F", noArguments(PrintPR9085b));
    table.addInternal("PRINTPR9099B@F", noArguments(PrintPR9099b));
    table.addInternal("PRINTPRCKCUSTOM@F", noArguments(PrintPRCkCustom));
    table.add("PRINTPRCHECKQL@F", noArguments(PrintPRCheckQL));
    table.addInternal("PRINTPRCKNIGERIA@F", noArguments(PrintPRCkNigeria));
    table.addInternal("PRINTPRCKCUSTOMVK@F", noArguments(PrintPRCkCustomVK));
}

} // namespace tespr
