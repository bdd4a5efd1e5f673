#include "core/library/Library.h"
#include "reports/w2/Efw2File.h"
#include "reports/w2/Unemployment.h"
#include "reports/w2/W2.h"

namespace tespr {

void registerW2FileExports(ExportTable& t)
{
    t.add("PRINTW2MAG@F", noArguments(PrintW2Mag));
    t.add("PRINTUNEMP@F", noArguments(PrintUnemp));
    t.add("BROWSEUNEMPLIMITS@F", noArguments(BrowseUnempLimits));
}

} // namespace tespr
