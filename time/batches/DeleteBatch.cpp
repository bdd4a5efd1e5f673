// The Delete button of the batch list: removes the unposted entries of the highlighted batch in one
// transaction, and then, when the clerk chose so, lets the window delete the batch itself.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"
#include "time/batches/EntryRemoval.h"

namespace tespr {

namespace {

constexpr const char* batchDeleteInUseText =
    "This timesheet batch is flagged as being in use by another|user.  If you are certain there are no other users "
    "entering|or posting in this batch, you may select Proceed.";

// Returns copies of the rows, so the caller can delete the headers without disturbing a walk in
// progress.
std::vector<PRTIMHD> batchHeaders(Session& s, std::uint16_t batch)
{
    std::vector<PRTIMHD> rows;
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, std::to_string(batch)))
        rows.push_back(h);
    return rows;
}

std::vector<std::uint32_t> batchJobHeaders(Session& s, std::uint16_t batch)
{
    std::vector<std::uint32_t> ids;
    for (auto& h : walk<PRTIMHDJ>(s, PRTHJ::KEYBATCHID).where(&PRTIMHDJ::BATCHID, Condition::Eq, std::to_string(batch)))
        ids.push_back(h.JOBTIMESHEETID);
    return ids;
}

// The batch marked for this user while the question is open, the mark tested as it is written: a clerk
// who took the batch since the user chose to proceed over `acceptedHolder` is asked about in turn.
bool markForDelete(Session& s, std::string acceptedHolder)
{
    auto& PRB = s.buffer<PRBATCH>();
    const std::uint16_t id = PRB.BatchID;
    // Another clerk may write a mark between the read and the write. Each try therefore reads the
    // batch afresh, and writeMark reporting Changed leads to another round, five at most, before
    // the deletion is given up.
    for (int tries = 0; tries < 5; ++tries) {
        if (!readBatch(s, id))
            return false;
        heldByOther(s, PRB);   // a mark whose session died goes first
        const std::string holder = clip(PRB.INUSE.view());
        if (holder != acceptedHolder) {
            if (!goOnDespiteMark(s, batchDeleteInUseText))
                return false;
            // The accepted holder is remembered, so a further try asks again only if yet another
            // name appears. If the mark was empty at first and A then took the batch, the question
            // is asked once for A.
            acceptedHolder = holder;
        }
        // The batch number is noted before the mark is written, so it is already on record by the
        // time the mark exists.
        batchModule(s).PendingInUseBatch = id;
        if (writeMark(s, s.USERID, " Saving PRBatch (1)") != MarkWrite::Changed)
            return true;
    }
    return false;
}

// Works from the inside out: the lines with their commissions, then what hangs on the timesheet,
// then the header, and the job headers last. The caller must hold the batch mark, as nothing here
// tests it.
void deleteBatchEntries(Session& s, std::uint16_t batch)
{
    Transaction t(*s.database());
    const bool began = t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table, schemaOf<ARINVC>().table,
                                schemaOf<PRTIMHDJ>().table, schemaOf<NOTES>().table, schemaOf<IMAGES>().table,
                                schemaOf<PRHCKDET>().table}) == err::None;
    std::vector<std::uint32_t> images;
    for (const PRTIMHD& h : batchHeaders(s, batch)) {
        for (const PRTIMDET& line : timesheetLinesOf(s, h.TimesheetID)) {
            // Commissions are released while the line is still on file, and the line is then read
            // anew by its number. One that is already gone is passed over without a message.
            releaseLineCommissions(s, line);
            Alias<PRTIMDET> l(s);
            l.DetailID = line.DetailID;
            if (get(l, PRTD::KEYDETAILID) == err::None && del(l) != err::None)
                FileErrorMessage(s, " Deleting PRTimDet");
        }
        releaseTimesheetCommissions(s, h.TimesheetID);
        const auto gone = removeNotesAndAttachmentRows(s, h.TimesheetID);
        // Only the image numbers are gathered here. Files cannot be rolled back with the
        // transaction, so their removal waits until the end.
        images.insert(images.end(), gone.begin(), gone.end());
        // The log entry is made from the copied row, before the header is deleted.
        logDeletedHeader(s, h);
        Alias<PRTIMHD> header(s);
        header.TimesheetID = h.TimesheetID;
        if (get(header, PRTH::KEYTIMESHEETID) == err::None && del(header) != err::None)
            FileErrorMessage(s, " Deleting PRTimHd");
    }
    for (std::uint32_t id : batchJobHeaders(s, batch)) {
        Alias<PRTIMHDJ> j(s);
        j.JOBTIMESHEETID = id;
        if (get(j, PRTHJ::KEYJOBTIMESHEETID) == err::None && del(j) != err::None)
            FileErrorMessage(s, " Deleting PRTimHdJ");
    }
    // The stored copies of attachments go once their rows are surely gone.
    if (!began || t.commit() == err::None)
        removeAttachmentFiles(s, images);
}

} // namespace

// Runs its refusals first, then marks the batch, asks what to delete, and removes the entries.
// Stop tells the window to do nothing more; StandardDelete leaves it to delete the batch record in
// the session's buffer.
DeleteStep DeleteBatch(Session& s, const BatchWindowLink& window)
{
    auto& PRB = s.buffer<PRBATCH>();
    if (secureBatchOfOther(s, PRB)) {
        message(s, "This batch can only be deleted by user " + clip(PRB.UserID.view()) + ".", "Unable to Delete Batch",
                Icon::Exclamation);
        return DeleteStep::Stop;
    }
    const std::uint16_t id = PRB.BatchID;
    if (!readBatch(s, id) || !goOnDespiteMark(s, batchDeleteInUseText))
        return DeleteStep::Stop;
    // This check comes before the batch is marked, so a refusal here has no mark to take back.
    for (const PRTIMHD& h : batchHeaders(s, id)) {
        if (instantCheckPrinted(h)) {
            beepIfWanted(s);
            message(s,
                    "This batch contains at least one handcheck for which an |'Instant Check' has been printed.  "
                    "This handcheck must|be deleted individually before the batch can be deleted.",
                    "Cannot Delete Batch", Icon::Exclamation);
            return DeleteStep::Stop;
        }
    }
    // Passes on the holder the clerk has just agreed to override, so the same name does not raise
    // the question twice.
    if (!markForDelete(s, clip(PRB.INUSE.view())))
        return DeleteStep::Stop;
    const int answer = message(s,
                               "This will delete any unposted Timesheets and |Handchecks in the highlighted Timesheet "
                               "Batch.  |If you desire, it can also delete the batch itself.||Do you wish to delete "
                               "just the timesheets, or both |the timesheets and the batch?",
                               "Confirm Timesheet Batch Delete", Icon::Question, "&Timesheets|&Batch|&Cancel");
    // Any answer but the first two counts as Cancel, and the mark just written must be released or
    // the batch would go on looking in use.
    if (answer != 1 && answer != 2) {
        releaseOwnMark(s, id, " Saving PRBatch (4)");
        return DeleteStep::Stop;
    }
    s.ui().setCursor(Cursor::Wait);
    deleteBatchEntries(s, id);
    releaseOwnMark(s, id, answer == 1 ? " Saving PRBatch (2)" : " Saving PRBatch (3)");
    // The callback is optional, and calling an empty one would throw.
    if (window.refreshAll)
        window.refreshAll();
    s.ui().setCursor(Cursor::Arrow);
    if (answer == 1)
        return DeleteStep::Stop;
    // The refresh may have left another batch in the shared buffer, so the row is read again for
    // the description in the log and for the window's own delete.
    readBatch(s, id);
    logActivity(s, "PR Timesheets",
                "Deleted Timesheet Batch (" + std::to_string(id) + ") " + clip(PRB.Description.view()));
    return DeleteStep::StandardDelete;
}

} // namespace tespr
