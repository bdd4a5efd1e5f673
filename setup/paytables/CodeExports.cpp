// The exported windows of the code dictionaries and the fringe tables.
#include "core/library/Library.h"
#include "setup/paytables/Codes.h"

namespace tespr {

void registerCodeTableExports(ExportTable& table)
{
    table.add("BROWSEPRWC@F", noArguments(BrowsePRWC));
    table.add("BROWSEPRLIAB@F", noArguments(BrowsePRLiab));
    table.add("COPYFRINGES@F", noArguments(CopyFringes));
    table.add("GLOBALPAYINCREASE@F", noArguments(GlobalPayIncrease));
}

} // namespace tespr
