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
    table.addInternal("PRINTPR9000@F", noArguments(PrintPR9000));
    table.addInternal("PRINTPR9001@F", noArguments(PrintPR9001));
    table.addInternal("PRINTPR9002@F", noArguments(PrintPR9002));
    table.addInternal("PRINTPR9020@F", noArguments(PrintPR9020));
    table.addInternal("PRINTPR9004M@F", noArguments(PrintPR9004M));
    table.addInternal("PRINTPR9022@F", noArguments(PrintPR9022));
    table.addInternal("PRINTPR9024@F", noArguments(PrintPR9024));
}

} // namespace tespr
