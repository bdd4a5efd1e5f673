// The equipment usage log batch picker of the batch form.
#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/EQBATCH.h"
#include "time/batches/BatchWork.h"

namespace tespr {

void SelectEQBatch(Session& s)
{
    auto& EQB = s.buffer<EQBATCH>();
    BrowseWindow w(s, "SelectEQBatch", "Select a Usage Log Batch");
    w.picksOnly();
    w.list(EQB, {{"Batch ID", EQB.BATCHID, "@n6"}, {"Description", EQB.DESCRIPTION, "@s25"}})
        .order(EQB::KEYBATCHID)
        .incrementalLocator();
    const auto kept = EQB;
    // Only a pick changes the caller's buffer.
    if (w.run() != RequestCompleted || w.request() != SelectRecord)
        EQB = kept;
}

} // namespace tespr
