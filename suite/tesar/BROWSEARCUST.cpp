// The customer picker; opens on the customer in the buffer.
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "suite/tesar/Tesar.h"
#include "suite/tesdata/ARCUST.h"

namespace tespr {

void BROWSEARCUST(Session& s)
{
    auto& ARC = s.buffer<ARCUST>();
    BrowseWindow w(s, "BROWSEARCUST", "Select a Customer");
    w.list(ARC, {{"Customer", ARC.CUSTOMERID}, {"Name", ARC.CUSTOMERNAME}}).order(ARC::KEYCUSTOMERID);
    const auto kept = ARC;
    if (w.run() != RequestCompleted)
        ARC = kept;
}

} // namespace tespr
