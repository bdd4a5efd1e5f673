// The list editors that every definition form opens by name.
#include "core/library/Library.h"
#include "core/definitions/Definitions.h"

namespace tespr {

void registerDefinitionProcedures(ExportTable& table)
{
    table.addInternal("UPDATELIMLIST@F", noArguments(UPDATELIMLIST));
    table.addInternal("BROWSELIMLISTUD@F", noArguments(BROWSELIMLISTUD));
}

} // namespace tespr
