// The W-2 folder's entries in the procedure table. Each procedure's own unit adds its line here.
#include "reports/w2/W2.h"

#include "core/library/Library.h"
#include "reports/w2/W2Limits.h"

namespace tespr {

void registerW2Exports(ExportTable& t)
{
    t.add("PRINTW2SERVER@F", noArguments(PrintW2Server));
    t.add("BROWSEW2LIMITS@F", noArguments(BrowseW2Limits));
    t.addInternal("UPDATEW2LIMITS@F", noArguments(UpdateW2Limits));
}

} // namespace tespr
