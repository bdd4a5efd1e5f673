// The batch procedures in the procedure table, and the module's shared values.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "time/batches/Batches.h"
#include "time/batches/BatchWork.h"

namespace tespr {

BatchModule& batchModule(Session& s) { return s.slot<BatchModule>(); }

void registerBatchExports(ExportTable& table)
{
    table.add("UPDATEPRBATCH@F", noArguments(UpdatePRBatch));
    // Opened from the processing window's "Change Dates in Tagged Batches"; the host does not call it.
    table.addInternal("DateChangeLimits", noArguments(DateChangeLimits));
    table.add("BROWSETIMEPROOFLIMITS@F", noArguments(BrowseTimeProofLimits));
    table.addInternal("PrintTimeProof", noArguments(PrintTimeProof));
    table.add("BROWSEPRBATCH@F", noArguments(BrowsePRBatch));
    table.add("CONFIRMCONVERT@F", noArguments(ConfirmConvert));
}

} // namespace tespr
