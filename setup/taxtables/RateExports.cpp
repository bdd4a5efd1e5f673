// The exported procedures of the states' compensation and liability rates.
#include "core/library/Library.h"
#include "setup/taxtables/StateRates.h"

namespace tespr {

void registerStateRateExports(ExportTable& table)
{
    table.add("BROWSEPRWCSTATE@F", noArguments(BrowsePRWCState));
    table.add("BROWSEPRLBSTATE@F", noArguments(BrowsePRLBState));
}

} // namespace tespr
