// The exported procedures of the certified codes, billing crafts and billing craft tables.
#include "core/library/Library.h"
#include "setup/paytables/Crafts.h"

namespace tespr {

void registerCraftTableExports(ExportTable& table)
{
    table.add("BROWSEPRCERT@F", noArguments(BrowsePRCert));
    table.add("UPDATEPRCERT@F", noArguments(UpdatePRCert));
    table.add("BROWSEPRBCRAFT@F", noArguments(BrowsePRBCraft));
    table.add("BROWSEPRCTABLE@F", noArguments(BrowsePRCTable));
    table.add("UPDATEPRCTABLE@F", noArguments(UpdatePRCTable));
    table.add("UPDATEPRCTDET@F", noArguments(UpdatePRCTDet));
    table.add("BROWSEPRCTDET@F", noArguments(BrowsePRCTDet));
}

} // namespace tespr
