// The payables invoice batch picker.
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/FileSource.h"

namespace tespr {

void BROWSEAPBATCH(Session& s)
{
    auto& B = s.buffer<APBATCH>();
    BrowseWindow w(s, "BROWSEAPBATCH", "Select an Invoice Batch");
    w.list(B, {{"Batch ID", B.BATCHID}, {"Description", B.DESCRIPTION}}).order(APB::KEYBATCHID).stepLocator();
    const auto kept = B;
    if (w.run() != RequestCompleted)
        B = kept;
}

} // namespace tespr
