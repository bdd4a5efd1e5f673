// The batch picker of the void windows: every batch, whatever its kind, answering with the picked one in
// the PRBATCH buffer.
#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/PRBATCH.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

void SelectVoidBatch(Session& s)
{
    auto& PRB = s.buffer<PRBATCH>();
    BrowseWindow w(s, "SelectVoidBatch", "Select a Batch");
    w.picksOnly();
    w.help("SelectVoidBatch");
    w.list(PRB, {{"Batch ID", PRB.BatchID, "@n6"}, {"Description", PRB.Description, "@s25"}})
        .order(PRB::KEYBATCHID)
        .stepLocator();

    const PRBATCH kept = PRB;
    // Only a pick changes the caller's buffer.
    if (w.run() != RequestCompleted || w.request() != SelectRecord)
        PRB = kept;
}

} // namespace tespr
