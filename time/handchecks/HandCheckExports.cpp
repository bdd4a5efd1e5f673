// The handwritten check and void procedures' entries in the procedure table.
#include "core/library/Library.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

void registerHandCheckExports(ExportTable& table)
{
    // The handwritten check's lines.
    table.addInternal("UpdatePRHCkDet", noArguments(UpdatePRHCkDet));
    table.addInternal("UpdateHCheckDist", noArguments(UpdateHCheckDist));
    table.addInternal("UpdateHCheckDist2", noArguments(UpdateHCheckDist2));
}

} // namespace tespr
