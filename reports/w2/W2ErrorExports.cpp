#include "reports/w2/W2.h"

#include "core/library/Library.h"
#include "reports/w2/W2ErrorList.h"

namespace tespr {

void registerW2ErrorExports(ExportTable& t)
{
    t.add("BROWSEW2ERRORS@F", noArguments(BrowseW2Errors));
    t.add("PRINTW2ERRORS@F", noArguments(PrintW2Errors));
}

} // namespace tespr
