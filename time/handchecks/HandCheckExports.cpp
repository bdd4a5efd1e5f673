// The handwritten check and void procedures' entries in the procedure table.
#include "core/library/Library.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

void registerHandCheckExports(ExportTable& table)
{
    table.add("GETTOTALHOURS@F", noArguments(GetTotalHours));
    table.addInternal("UpdatePRHCheckHd", noArguments(UpdatePRHCheckHd));
}

} // namespace tespr
