// The W-2 folder's entries in the procedure table. Each procedure's own unit adds its line here.
#include "reports/w2/W2.h"

#include "core/library/Library.h"
#include "reports/w2/Efw2File.h"
#include "reports/w2/Unemployment.h"
#include "reports/w2/W2Limits.h"

namespace tespr {

void registerW2Exports(ExportTable& t)
{
    t.add("PRINTW2SERVER@F", noArguments(PrintW2Server));
    t.add("BROWSEW2LIMITS@F", noArguments(BrowseW2Limits));
    t.addInternal("UPDATEW2LIMITS@F", noArguments(UpdateW2Limits));
    t.add("PRINTW2SELFMAILER@F", noArguments(PrintW2SelfMailer));
    t.add("PRINTW2DOUBLEWIDE@F", noArguments(PrintW2DoubleWide));
    t.add("PRINTW2@F", noArguments(PrintW2));
    t.add("PRINTW24UPC@F", noArguments(PrintW24UpC));
    t.add("PRINTW24UP@F", noArguments(PrintW24Up));
    t.add("PRINTW3@F", noArguments(PrintW3));
    t.add("PRINTW2MAG@F", noArguments(PrintW2Mag));
    t.add("PRINTUNEMP@F", noArguments(PrintUnemp));
    t.add("BROWSEUNEMPLIMITS@F", noArguments(BrowseUnempLimits));
}

} // namespace tespr
