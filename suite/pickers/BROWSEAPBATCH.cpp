// The payables invoice batch picker.
#include "platform/window/Browse.h"
#include "suite/pickers/BatchList.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/APBATCH.h"
#include "platform/window/FileSource.h"

namespace tespr {

// Runs one batch list over the session's shared APBATCH buffer under the procedure name it is
// given; the buffer ends with the chosen row, or with its earlier row unless the run completed.
void pickAPBatch(Session& s, const char* procedure)
{
    auto& B = s.buffer<APBATCH>();
    BrowseWindow w(s, procedure, "Select an Invoice Batch");
    w.list(B, {{"Batch ID", B.BATCHID}, {"Description", B.DESCRIPTION}}).order(APB::KEYBATCHID).stepLocator();
    const auto kept = B;
    if (w.run() != RequestCompleted)
        B = kept;
}

void BROWSEAPBATCH(Session& s) { pickAPBatch(s, "BROWSEAPBATCH"); }

} // namespace tespr
