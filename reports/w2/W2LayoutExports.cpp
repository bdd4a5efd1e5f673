#include "core/library/Library.h"
#include "reports/w2/W2.h"

namespace tespr {

void registerW2LayoutExports(ExportTable& t)
{
    t.add("PRINTW2SELFMAILER@F", noArguments(PrintW2SelfMailer));
    t.add("PRINTW2DOUBLEWIDE@F", noArguments(PrintW2DoubleWide));
    t.add("PRINTW2@F", noArguments(PrintW2));
    t.add("PRINTW24UPC@F", noArguments(PrintW24UpC));
    t.add("PRINTW24UP@F", noArguments(PrintW24Up));
    t.add("PRINTW3@F", noArguments(PrintW3));
}

} // namespace tespr
