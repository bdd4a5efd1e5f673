// What goes before a timesheet entry is deleted: commission links, notes, attachments, question and log.
#include "time/batches/EntryRemoval.h"

#include <algorithm>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/BatchWork.h"

namespace tespr {

namespace {

// Prepares the deletion of a timesheet entry and leaves the deletion of the header row itself to
// the caller. The helpers first collect the matching rows or their ids and only then change or
// delete them, so no walk runs over rows that are being altered. Most writes go through an Alias,
// while the questions and the attachment file removal work on the session's shared buffers.
// Attachment rows and their stored files go in two steps, with the caller's commit in between. A
// failed write on a single row is reported and the loop goes on.
constexpr const char* notesOwnerKind = "PRTimHd";

// The row is read again by its id, so one deleted since it was collected is passed over silently.
void unlinkCommission(Session& s, std::uint32_t commissionId)
{
    Alias<ARINVC> a(s);
    a.CommissionID = commissionId;
    if (get(a, ARIC::KEYCOMMISSIONID) != err::None)
        return;
    a.TIMHDID = 0;
    a.TIMDETID = 0;
    a.AMOUNTTOPAY = Decimal();
    if (put(a) != err::None)
        FileErrorMessage(s, " Saving ARInvC");
}

// The rows are copied out first because unlinkCommission zeroes TIMHDID, the very field this walk
// is keyed on.
std::vector<ARINVC> commissionsPaidBy(Session& s, std::uint32_t timesheetId)
{
    std::vector<ARINVC> rows;
    if (timesheetId == 0)
        return rows;   // 0 is "paid by no timesheet"
    for (auto& c : walk<ARINVC>(s, ARIC::KEYTIMHDID).where(&ARINVC::TIMHDID, Condition::Eq, std::int64_t(timesheetId)))
        rows.push_back(c);
    return rows;
}

} // namespace

bool goOnDespiteMark(Session& s, const std::string& plainText)
{
    auto& PRB = s.buffer<PRBATCH>();
    if (!heldByOther(s, PRB) || batchTagged(s, PRB.BatchID))
        return true;
    // Without a text of its own, a mark whose holder is not logged in is passed without a
    // question.
    if (plainText.empty())
        return !loggedIn(s, clip(PRB.INUSE.view())) || proceedOverMark(s, inUseByUserText(PRB));
    return proceedOverMark(s, plainText);
}

void beepIfWanted(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

void releaseLineCommissions(Session& s, const PRTIMDET& line)
{
    if (line.COMMISSION != 1)
        return;
    for (const ARINVC& c : commissionsPaidBy(s, std::uint32_t(line.TIMESHEETID)))
        if (c.TIMDETID == line.DetailID)
            unlinkCommission(s, c.CommissionID);
}

void releaseTimesheetCommissions(Session& s, std::uint32_t timesheetId)
{
    for (const ARINVC& c : commissionsPaidBy(s, timesheetId))
        unlinkCommission(s, c.CommissionID);
}

std::vector<PRTIMDET> timesheetLinesOf(Session& s, std::uint32_t timesheetId)
{
    std::vector<PRTIMDET> lines;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYTIMESHEETID).where(&PRTIMDET::TIMESHEETID, Condition::Eq, std::int64_t(timesheetId)))
        lines.push_back(l);
    return lines;
}

std::vector<std::uint32_t> removeNotesAndAttachmentRows(Session& s, std::uint32_t timesheetId)
{
    std::vector<std::uint32_t> images;
    if (timesheetId == 0)
        return images;
    std::vector<std::uint32_t> notes;
    // A note is found by owner kind and id together, since the id alone could belong to another
    // kind of record. Notes hold the id as text, attachments as a number.
    for (auto& n : walk<NOTES>(s, NOTE::KEYENTITYID)
                       .where(&NOTES::Filename, Condition::Eq, std::string(notesOwnerKind))
                       .where(&NOTES::ENTITYID, Condition::Eq, std::to_string(timesheetId)))
        notes.push_back(n.RECORDID);
    for (std::uint32_t id : notes) {
        Alias<NOTES> n(s);
        n.RECORDID = id;
        // A note that is already gone counts as done; only a failed delete is reported.
        if (get(n, NOTE::KEYRECORDID) == err::None && del(n) != err::None)
            FileErrorMessage(s, " Deleting Notes");
    }
    std::vector<std::uint32_t> found;
    for (auto& i : walk<IMAGES>(s, IMG::KEYTYPENUMERICID)
                       .where(&IMAGES::Type, Condition::Eq, std::string(notesOwnerKind))
                       .where(&IMAGES::NUMERICID, Condition::Eq, std::int64_t(timesheetId)))
        found.push_back(i.RECORDID);
    for (std::uint32_t id : found) {
        Alias<IMAGES> i(s);
        i.RECORDID = id;
        if (get(i, IMG::KEYRECORDID) != err::None)
            continue;
        // Only an id whose row was really deleted is handed back, so a row that stays keeps its
        // stored file.
        if (del(i) == err::None)
            images.push_back(id);
        else
            FileErrorMessage(s, " Deleting Images");
    }
    return images;
}

void removeAttachmentFiles(Session& s, const std::vector<std::uint32_t>& images)
{
    // REMOVEIMAGEFILE takes its row from the session's IMAGES buffer, so the caller's row is set
    // aside here and put back after the loop.
    const IMAGES kept = s.buffer<IMAGES>();
    for (std::uint32_t id : images) {
        s.buffer<IMAGES>() = IMAGES{};
        s.buffer<IMAGES>().RECORDID = id;
        REMOVEIMAGEFILE(s);
    }
    s.buffer<IMAGES>() = kept;
}

void logDeletedHeader(Session& s, const PRTIMHD& h)
{
    if (payrollGlobals(s).LOGUSERACTIVITY != 2)
        return;
    Alias<PREMP> e(s);
    e.EmployeeID = h.EmployeeID;
    get(e, PRE::KEYEMPLOYEEID);
    // The result of the employee read is not checked; the number from the header identifies the
    // employee in any case. The text is cut to 100 characters.
    logActivity(s, "PR Timesheets",
                cutTo("Deleted Timesheet for Employee (" + std::to_string(h.EmployeeID) + ") " + clip(e.FullName.view()) +
                          " in batch " + clip(h.BatchID.view()) + ", Period Ending " +
                          clip(left(format(h.ENDDATE, "@d1"))),
                      100));
}

bool instantCheckPrinted(const PRTIMHD& h)
{
    return clip(h.TYPE.view()) == "H" && h.TimesPrinted != 0;
}

bool confirmEntryDelete(Session& s, bool* plain)
{
    const PRTIMHD& PRTH = s.buffer<PRTIMHD>();
    const bool instant = instantCheckPrinted(PRTH);
    // Set before the question is asked, so it holds even when the answer is No.
    if (plain)
        *plain = !instant;
    if (instant) {
        if (message(s,
                    "An 'Instant Check' has been printed for this handcheck. If the |timesheet is not posted, there "
                    "will be no permanent accounting |record of the payment. (A permanent record has been kept of the "
                    "|fact that the check was printed, including the payee, the amount |and the user responsible.) "
                    "||Are you sure you wish to delete the highlighted record?",
                    "Confirm Delete", Icon::Question, "&Yes|&No") != 1)
            return false;
        // Runs only after a Yes, and while the PRTIMHD buffer still holds the entry, from which
        // the record is built.
        LogDeletedInstantCheck(s);
        return true;
    }
    return message(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                   "&Yes|&No") == 1;
}

} // namespace tespr
