// The EEO procedures in the procedure table, under their export names.
#include "reports/eeo/Eeo.h"

#include "core/library/Library.h"

namespace tespr {

void registerEeoExports(ExportTable& table)
{
    table.add("BROWSEEEOLIMITS@F", noArguments(BrowseEEOLimits));
    table.addInternal("UPDATEEEOLIMITS@F", noArguments(UpdateEEOLimits));
    table.addInternal("RUNEEOREPORT", noArguments(RunEEOReport));
    table.addInternal("PRINTEEO", noArguments(PrintEEO));
    table.addInternal("PRINTEEOS", noArguments(PrintEEOS));
    table.addInternal("PRINTEEOE", noArguments(PrintEEOE));
    table.addInternal("PRINTEEO1", noArguments(PrintEEO1));
}

} // namespace tespr
