// The cost code picker; opens on the code in the buffer.
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/JCCODE.h"

namespace tespr {

void BROWSEJCCODE(Session& s)
{
    auto& JCD = s.buffer<JCCODE>();
    BrowseWindow w(s, "BROWSEJCCODE", "Select a Cost Code");
    w.list(JCD, {{"Cost Code", JCD.COSTCODE}, {"Description", JCD.DESCRIPTION}}).order(JCD::KEYCOSTCODE).incrementalLocator();
    const auto kept = JCD;
    if (w.run() != RequestCompleted)
        JCD = kept;
}

} // namespace tespr
