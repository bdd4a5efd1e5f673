// What the processing window's commands are made of, by the pieces that build them: the batch form and the
// owner rule, tags, in-use marks and order, deleting, moving and copying, the date change, the posting
// hand-off and its follow-ups, the proof listing, and what opening and closing the window do to the data.
// Each routine works on the buffers the window leaves set (the highlighted batch in PRBATCH, the highlighted
// entry in PRTIMHD or PRTIMHDJ) and tells the window what to do next through a BatchWindowLink.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tespr {

class Session;
class WindowManager;

// The entry lists of the window, numbered as its tabs.
enum class EntryTab { Employee = 1, Job = 2, Handchecks = 3, Voids = 4 };

// What a command asks of the window it runs in; a routine called without a window gets empty functions.
struct BatchWindowLink {
    std::function<void()> refreshAll;                        // every list reloads (forced reset)
    std::function<void()> refreshBatches;                    // the batch list reloads from the file
    std::function<void(const std::string& use)> pressLater;  // a button pressed as the window's next event
    std::function<EntryTab()> entryTab;                      // the entry list showing; empty: Employee
    // A clerk is in front of the window: the posting asks before it starts and says when it is done.
    bool clerkAsked = false;
};

// --- The batch form and its rules ---
void SelectEQBatch(Session& s);
// The caption and state of "?TIMESHEETGROUP" for the batch in the PRBATCH buffer (owner and security rule).
void ShowBatchSecurity(Session& s, WindowManager& w);

// --- Tags, in-use marks and order (the batch in the PRBATCH buffer is the highlighted one) ---
void ToggleBatchTag(Session& s, const BatchWindowLink& window);
void TagAllBatches(Session& s, const BatchWindowLink& window);
void UntagAllBatches(Session& s, const BatchWindowLink& window);
void ReleaseTaggedBatches(Session& s);
void ReverseBatchTags(Session& s, const BatchWindowLink& window);
// Cycles ShowTagsMode and answers the button's new text ("Show All", "Showing Tagged", "Showing UnTagged").
std::string CycleShowTags(Session& s, const BatchWindowLink& window);
// Whether the batch in the PRBATCH buffer is listed under the current ShowTagsMode.
bool batchListed(Session& s);
bool batchTagged(Session& s, std::uint32_t batchId);
enum class BatchMove { UpOne = 1, DownOne = 2, ToTop = 3, ToBottom = 4 };
void SwapBatchOrder(Session& s, BatchMove move, const BatchWindowLink& window);

// --- Opening and closing the processing window ---
void StartProcessingWindow(Session& s);   // before the window opens
void CloseProcessingWindow(Session& s);   // after it closed

// --- Deleting (each runs before the window's own delete of the highlighted row) ---
enum class DeleteStep { Stop, StandardDelete };
DeleteStep DeleteEntry(Session& s, EntryTab tab, const BatchWindowLink& window);
DeleteStep DeleteBatch(Session& s, const BatchWindowLink& window);
// The POSTLOG row of a deleted handcheck whose instant check was printed (the PRTIMHD buffer's).
void LogDeletedInstantCheck(Session& s);

// --- Moving, copying and redating entries ---
// Moves or copies batchModule(s).MoveQueue from its source batch into `targetBatch`.
void MoveOrCopyEntries(Session& s, std::uint16_t targetBatch, const BatchWindowLink& window);
// The date change window over the tagged batches.
void DateChangeLimits(Session& s);

// --- Posting the tagged batches and what follows a posting ---
void PostTaggedBatches(Session& s, const BatchWindowLink& window);
void RollForwardRepeatingBatches(Session& s);
void RebuildJobTimesheetHeaders(Session& s);
void UpdateJobLastPayrollDates(Session& s);
// The three above in their order, as the posting service runs them inside a timesheet posting.
void afterPostingUpkeep(Session& s);

// --- The proof listing: the tagged batches with the definition whose id is in REPORTFILTER ---
void PrintTimeProof(Session& s);
void UpdateTimeProofLimits(Session& s);

} // namespace tespr
