// TEMPORARY: stand-ins for the batch routines other developers are building, so that the processing window
// links and runs until theirs land. Each does nothing but note its call (and run the hook a test set for
// it). This file goes when the real routines are merged.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Session.h"
#include "suite/posting/Posting.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"

namespace tespr {

// Records the calls made to the batch routines, in the order they happen, and lets a registered
// hook run inside such a call. The record and the hooks sit in one slot of the session, which
// pendingRoutineCalls hands out and called() writes to, so a hook registered through that pointer
// is the one the next call finds. Hooks are looked up by the exact name text that a routine passes
// to called(). The two queries batchListed and batchTagged answer directly and record nothing.
struct PendingRoutineCalls {
    std::vector<std::string> calls;
    std::map<std::string, std::function<void()>> hooks;
};

PendingRoutineCalls* pendingRoutineCalls(Session& s) { return &s.slot<PendingRoutineCalls>(); }

namespace {
void called(Session& s, const char* name)
{
    auto& p = s.slot<PendingRoutineCalls>();
    p.calls.push_back(name);
    // The call is already in the list when the hook runs, so a hook sees its own call as the last
    // entry. Testing it->second passes over an empty std::function, which would throw
    // std::bad_function_call when invoked.
    if (auto it = p.hooks.find(name); it != p.hooks.end() && it->second)
        it->second();
}
} // namespace

void UpdatePRBatch(Session& s) { called(s, "UpdatePRBatch"); }
void BrowseTimeProofLimits(Session& s) { called(s, "BrowseTimeProofLimits"); }
void SelectEQBatch(Session& s) { called(s, "SelectEQBatch"); }
void ShowBatchSecurity(Session& s, WindowManager&) { called(s, "ShowBatchSecurity"); }
void ToggleBatchTag(Session& s, const BatchWindowLink&) { called(s, "ToggleBatchTag"); }
void TagAllBatches(Session& s, const BatchWindowLink&) { called(s, "TagAllBatches"); }
void UntagAllBatches(Session& s, const BatchWindowLink&) { called(s, "UntagAllBatches"); }
void ReleaseTaggedBatches(Session& s) { called(s, "ReleaseTaggedBatches"); }
void ReverseBatchTags(Session& s, const BatchWindowLink&) { called(s, "ReverseBatchTags"); }
std::string CycleShowTags(Session& s, const BatchWindowLink&)
{
    called(s, "CycleShowTags");
    return "Show All";
}
bool batchListed(Session&) { return true; }
bool batchTagged(Session& s, std::uint32_t batchId)
{
    const auto& tags = postingGlobals(s).TAGQUE;
    // Needs TAGQUE in ascending order, since a binary search over unsorted tags can miss one that
    // is there. With tags 2, 5 and 9, a batchId of 5 gives true and 4 gives false.
    return std::binary_search(tags.begin(), tags.end(), batchId);
}
void SwapBatchOrder(Session& s, BatchMove, const BatchWindowLink&) { called(s, "SwapBatchOrder"); }
void StartProcessingWindow(Session& s) { called(s, "StartProcessingWindow"); }
void CloseProcessingWindow(Session& s) { called(s, "CloseProcessingWindow"); }
DeleteStep DeleteEntry(Session& s, EntryTab, const BatchWindowLink&)
{
    called(s, "DeleteEntry");
    // The answer is fixed: a hook has run by now, but nothing it does changes what the caller
    // gets.
    return DeleteStep::Stop;
}
DeleteStep DeleteBatch(Session& s, const BatchWindowLink&)
{
    called(s, "DeleteBatch");
    return DeleteStep::Stop;
}
void LogDeletedInstantCheck(Session& s) { called(s, "LogDeletedInstantCheck"); }
void MoveOrCopyEntries(Session& s, std::uint16_t, const BatchWindowLink&) { called(s, "MoveOrCopyEntries"); }
void DateChangeLimits(Session& s) { called(s, "DateChangeLimits"); }
void PostTaggedBatches(Session& s, const BatchWindowLink&) { called(s, "PostTaggedBatches"); }
void RollForwardRepeatingBatches(Session& s) { called(s, "RollForwardRepeatingBatches"); }
void RebuildJobTimesheetHeaders(Session& s) { called(s, "RebuildJobTimesheetHeaders"); }
void UpdateJobLastPayrollDates(Session& s) { called(s, "UpdateJobLastPayrollDates"); }
void PrintTimeProof(Session& s) { called(s, "PrintTimeProof"); }
void UpdateTimeProofLimits(Session& s) { called(s, "UpdateTimeProofLimits"); }

} // namespace tespr
