// The handwritten check and void procedures' entries in the procedure table.
#include "core/library/Library.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

void registerHandCheckExports(ExportTable& table)
{
    table.add("GETTOTALHOURS@F", noArguments(GetTotalHours));
    table.addInternal("UpdatePRHCheckHd", noArguments(UpdatePRHCheckHd));
    // Voids of posted checks and timesheets.
    table.addInternal("SelectVoidType", noArguments(SelectVoidType));
    table.add("CONFIRMCHECK@F", noArguments(ConfirmCheck));
    table.add("UPDATEVOIDCHECK@F", noArguments(UpdateVoidCheck));
    table.add("SELECTTIMESHEETTOVOID@F", noArguments(SelectTimesheetToVoid));
    table.add("SELECTVOIDBATCH@F", noArguments(SelectVoidBatch));
    // The handwritten check's lines.
    table.addInternal("UpdatePRHCkDet", noArguments(UpdatePRHCkDet));
    table.addInternal("UpdateHCheckDist", noArguments(UpdateHCheckDist));
    table.addInternal("UpdateHCheckDist2", noArguments(UpdateHCheckDist2));
}

} // namespace tespr
