// Timesheet batches: the payroll processing window, the batch form, the proof listing's definitions and
// the values the timesheet module shares with the forms and imports the window opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"

namespace tespr {

class ExportTable;
class Session;

void registerBatchExports(ExportTable& table);

// The payroll processing window (no arguments; MENUPASS 2 opens it on the handchecks, 3 on the voids).
void BrowsePRBatch(Session& s);
// The batch form: GLOBALREQUEST insert, change, delete or view on the PRBATCH buffer; answer in
// GLOBALRESPONSE.
void UpdatePRBatch(Session& s);
// "Convert Timesheet to Handcheck?": answers in batchModule(s).ConvertConfirmed.
void ConfirmConvert(Session& s);
// The proof listing's saved definitions; printing one proves the batches tagged in the processing window.
void BrowseTimeProofLimits(Session& s);

// One entry chosen to be moved or copied to another batch.
struct MovedEntry {
    std::uint32_t MQTIMESHEETID = 0;
    std::uint16_t MQEMPLOYEEID = 0;
};

// The timesheet module's values shared by the processing window and what it opens, one set per session.
// (The forms' own flag that asks the window to reload its batch list is timesheetModule(s).BatchListRefresh,
// and the void kind chosen is timesheetModule(s).ChosenEntryType.)
struct BatchModule {
    std::uint16_t PendingInUseBatch = 0;   // marked in use for the form or import just started; 0 none
    Date DefaultEntryDate;                 // proposed by the timesheet and line forms
    bool ConvertConfirmed = false;         // the clerk confirmed turning a timesheet into a handcheck
    std::vector<MovedEntry> MoveQueue;     // the entries of a pending Copy or Move
    std::string moveKind;                  // "Copy" or "Move"; blank when nothing waits to be pasted
    std::uint16_t moveSourceBatch = 0;
    int ShowTagsMode = 0;                  // 0 all batches, 1 tagged only, 2 untagged only
    std::vector<std::uint16_t> OtherBatchIDs;   // every batch but the one the batch form changes
    int MENUPASS = 0;                      // the menu's tab for the processing window: 2 handchecks, 3 voids
};
BatchModule& batchModule(Session& s);

} // namespace tespr
