// The exported procedures of the state and province setup.
#include "core/library/Library.h"
#include "setup/taxtables/StateTaxes.h"

namespace tespr {

void registerStateTaxExports(ExportTable& table)
{
    table.add("BROWSEPRSTATE@F", noArguments(BrowsePRState));
    table.add("UPDATEPRSTATE@F", noArguments(UpdatePRState));
    table.add("BROWSEPRPROVINCE@F", noArguments(BrowsePRProvince));
}

} // namespace tespr
