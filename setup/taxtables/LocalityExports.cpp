// The exported procedures of the localities and provinces.
#include "core/library/Library.h"
#include "setup/taxtables/Localities.h"

namespace tespr {

void registerLocalityExports(ExportTable& table)
{
    table.add("BROWSEPRLOCAL@F", noArguments(BrowsePRLocal));
    table.add("UPDATEPRPROVINCE@F", noArguments(UpdatePRProvince));
}

} // namespace tespr
