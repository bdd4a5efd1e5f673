// The advisory in-use marks of batches as the processing window's commands meet them: the warnings shown
// when another clerk's mark is on the highlighted batch (the PRBATCH buffer), and the mark a command sets
// for the form or import it starts.
#pragma once

namespace tespr {

class Session;

// The commands whose warning names no user; each has its own wording.
enum class InUseCommand {
    ImportTimesheets, ImportHandchecks, AddHandcheck, ChangeHandcheck, DeleteHandcheck, AddVoid, ChangeVoid,
    DeleteVoid, DeleteBatch
};

// True when the command may go on: no other clerk's mark, the batch tagged, the marking clerk not signed in
// to this company, or "&Proceed" pressed.
bool WarnBatchInUse(Session& s);
// True when the command may go on: no other clerk's mark, the batch tagged, or "&Proceed" pressed.
bool WarnBatchInUsePlain(Session& s, InUseCommand command);
// Marks the highlighted batch with this clerk's initials until the window's next event.
void MarkBatchInUse(Session& s);

} // namespace tespr
