// The entries a Copy or Move takes: the tagged rows of the entry list in view, or its highlighted row when
// none is tagged. The job list offers none.
#include "platform/data/Records.h"
#include "time/batches/Batches.h"
#include "time/batches/ProcessingWindow.h"

namespace tespr {

void CollectSelectedEntries(ProcessingWindow& pw)
{
    auto& queue = batchModule(pw.s).MoveQueue;
    queue.clear();
    const EntryTab tab = pw.tabInView();
    MultiTag* kit = pw.tags(tab);
    if (!kit)
        return;
    auto& PRTH = pw.s.buffer<PRTIMHD>();
    kit->begin();
    while (kit->next())
        queue.push_back({PRTH.TimesheetID, PRTH.EmployeeID});
    kit->end();
    if (queue.empty() && pw.refreshEntry(tab))
        queue.push_back({PRTH.TimesheetID, PRTH.EmployeeID});
}

} // namespace tespr
