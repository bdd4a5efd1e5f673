// What the processing window's buttons do before and after the forms they open: the in-use warnings and
// marks, the entry commands of the four tabs, import and export, the commands over the tagged batches, and
// copy, move and paste.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/BatchInUse.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/ExecutiveEntries.h"
#include "time/batches/Batches.h"
#include "time/batches/ProcessingWindow.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// Another clerk's mark on the highlighted batch, unless the batch is tagged (the tag set this clerk's own).
bool markedByAnother(Session& s)
{
    // The initials are copied out before heldByOther runs, because that call can blank a dead mark
    // on the row and read the PRBATCH buffer again. For the same reason the plain text tests stand
    // first in the condition below.
    auto& PRB = s.buffer<PRBATCH>();
    const std::string mark = clip(PRB.INUSE.str());
    if (mark.empty() || mark == s.USERID || !heldByOther(s, PRB))
        return false;
    const auto& tags = postingGlobals(s).TAGQUE;
    // With TAGQUE holding 7 and 12, a foreign mark on batch 12 gives false and on batch 9 gives
    // true. The cast gives std::find the queue's own element type.
    return std::find(tags.begin(), tags.end(), std::uint32_t(PRB.BatchID)) == tags.end();
}

bool proceedAnyway(Session& s, const std::string& text)
{
    // Buttons count from 1 in the order of the list, so Cancel is 1 and Proceed is 2; any other
    // result counts as a refusal.
    return message(s, text, "Batch In Use", Icon::Exclamation, "&Cancel|&Proceed") == 2;
}

void refused(ProcessingWindow& pw, const std::string& text, const std::string& caption, bool beep = true)
{
    // This only tells the user; the calling command must still return by itself.
    if (beep)
        pw.beepIfSet();
    message(pw.s, text, caption, Icon::Exclamation);
}

void notAuthorised(ProcessingWindow& pw, const std::string& what)
{
    // The text is joined straight after "to", so `what` has to begin with a verb.
    refused(pw, "User " + pw.s.USERID + " is not authorized to " + what, "Access Denied");
}

// The owner rule of the commands that tag: false (after its message) when another clerk's secure batch.
bool mayTag(ProcessingWindow& pw)
{
    // The owner test below reads the PRBATCH buffer, so the highlighted row has to be read first;
    // with no row the command stops without a message.
    if (!pw.refreshBatch())
        return false;
    auto& PRB = pw.s.buffer<PRBATCH>();
    // Both halves are needed: a clerk may tag an own batch whatever Secure holds, and another
    // clerk's batch as long as Secure is 0.
    if (clip(PRB.UserID.str()) != pw.s.USERID && PRB.Secure != 0) {
        message(pw.s, "This batch can only be tagged by user " + clip(PRB.UserID.str()) + ".", "Unable to Tag Batch",
                Icon::Exclamation);
        return false;
    }
    return true;
}

// The employee timesheet list's standard actions as a handcheck or void command asks for them.
void runSelectTimesheetToVoid(ProcessingWindow& pw)
{
    // keepTags and restoreTags belong together around the call; a return placed between them would
    // leave the tags unrestored.
    pw.keepTags();
    callProcedure(pw.s, "SELECTTIMESHEETTOVOID@F");
    pw.restoreTags();
}

} // namespace

bool WarnBatchInUse(Session& s)
{
    if (!markedByAnother(s))
        return true;
    // A true result from markedByAnother means heldByOther found the mark live and left the buffer
    // alone, so INUSE still holds the other clerk's initials here.
    const std::string user = clip(s.buffer<PRBATCH>().INUSE.str());
    // A clerk who is not signed in to this company cannot be using the batch: the mark is stale.
    if (!exists(s, NET::KEYUSERCOMPANY, user, s.COMPANYID))
        return true;
    // Proceed has a lasting effect: the MarkBatchInUse that follows in the commands writes this
    // clerk's initials over the other's.
    return proceedAnyway(s, "This timesheet batch is flagged as being in use |by user " + user +
                                ".  If you suspect that user " + user + "|" + "is not currently using the batch, please check.|" +
                                "If you are certain there are no other users entering |" +
                                "or posting in this batch, you may select Proceed.");
}

bool WarnBatchInUsePlain(Session& s, InUseCommand command)
{
    // Unlike WarnBatchInUse, no look at the signed-in users follows, so a live mark of another
    // clerk on an untagged batch always brings up the question.
    if (!markedByAnother(s))
        return true;
    // The switch has no default, so a new InUseCommand value needs a case of its own; without one
    // the question would appear with no text.
    const char* text = "";
    switch (command) {
    case InUseCommand::ImportTimesheets:
        text = "This timesheet batch is flagged as being in use |by another user.  If you are certain there are no "
               "|other users entering or posting in this batch, you |may select Proceed.";
        break;
    case InUseCommand::ImportHandchecks:
        text = "This batch is flagged as being in use by|another user.  If you are certain there |are no other users "
               "entering or posting in |this batch, you may select Proceed.";
        break;
    case InUseCommand::AddHandcheck:
        text = "This batch is flagged as being in use by|another user.  If you are certain there|are no other users "
               "entering or posting in|this batch, you may select Proceed.";
        break;
    case InUseCommand::ChangeHandcheck:
        text = "This batch is flagged as being in use by |another user.  If you are certain there are |no other users "
               "entering or posting in thisbatch, you may select Proceed.";
        break;
    case InUseCommand::DeleteHandcheck:
    case InUseCommand::AddVoid:
    case InUseCommand::ChangeVoid:
    case InUseCommand::DeleteVoid:
        text = "This batch is flagged as being in use by |another user.  If you are certain there |are no other users "
               "entering or posting in |this batch, you may select Proceed.";
        break;
    case InUseCommand::DeleteBatch:
        text = "This timesheet batch is flagged as being in use by another|user.  If you are certain there are no "
               "other users entering|or posting in this batch, you may select Proceed.";
        break;
    }
    return proceedAnyway(s, text);
}

void MarkBatchInUse(Session& s)
{
    auto& PRB = s.buffer<PRBATCH>();
    // The row is read again by its number so that the mark goes onto its present contents. Number
    // 0 or a batch that is gone ends here quietly, with no mark set.
    if (PRB.BatchID == 0 || get(s, PRB::KEYBATCHID) != err::None)
        return;
    PRB.INUSE = s.USERID;
    // Noted before the save, so the number is recorded even when put fails.
    batchModule(s).PendingInUseBatch = PRB.BatchID;
    if (put(On<PRBATCH>(s)) != err::None)
        FileErrorMessage(s, " Saving PRBatch");
    else
        holdBatchMark(s, PRB.BatchID, true);
}

void InsertTimesheet(ProcessingWindow& pw)
{
    // The steps build on each other: the batch is read, a missing one refused, the leftover header
    // removed, the batch read again, then guarded and marked before the form opens.
    Session& s = pw.s;
    auto& PRB = s.buffer<PRBATCH>();
    // The result can be ignored here because the test for BatchID 0 below catches the case of no
    // batch.
    pw.refreshBatch();
    payrollGlobals(s).POSTTYPE = PRB.ALLOWOVERTIME;
    if (PRB.BatchID == 0) {
        refused(pw, "You cannot enter timesheets unless a valid |batch is created and highlighted.",
                "Missing Timesheet Batch");
        return;
    }
    // A header numbered 0 is what an interrupted entry left; it belongs to no timesheet.
    {
        Alias<PRTIMHD> zero(s);
        zero.TimesheetID = 0;
        if (get(zero, PRTH::KEYTIMESHEETID) == err::None)
            del(zero);
    }
    pw.refreshBatch();
    if (!WarnBatchInUse(s))
        return;
    MarkBatchInUse(s);
    // Set for both outcomes, so a value left by an earlier batch does not carry over into this
    // entry.
    s.DECIMALVARIABLE = PRB.REINSERT ? Decimal("0.5") : Decimal(0);
    auto& module = batchModule(s);
    // Only an empty date (day number 0) is filled, from the first header found for this batch. A
    // batch without headers leaves it empty, and a date already there is kept.
    if (module.DefaultEntryDate.dayNumber() == 0) {
        Alias<PRTIMHD> first(s);
        // The headers keep the batch number as text, hence the conversion before the key is read.
        first.BatchID = std::to_string(PRB.BatchID);
        if (get(first, PRTH::KEYBATCHID, 1) == err::None)
            module.DefaultEntryDate = first.ENDDATE;
    }
    pw.standardAdd(TimesheetForm);
}

namespace {

// The Change commands act on the row highlighted on the tab whose button was pressed; a command that hands
// a row of another kind on passes that row, never re-reading another tab's list, and the hand-offs only go
// one way (void -> handcheck -> void form, void -> timesheet), so no command comes back into itself.

char entryType(Session& s)
{
    const std::string type = s.buffer<PRTIMHD>().TYPE.str();
    // A blank type becomes a space, which matches no case in the switches: ChangeTimesheet then
    // treats the row as a timesheet and ChangeVoid as a voided check.
    return type.empty() ? ' ' : type[0];
}

void changeSelectedVoids(ProcessingWindow& pw)
{
    runSelectTimesheetToVoid(pw);
    pw.afterForm();
}

// A timesheet row of `tab`: the executive rule, the in-use guard and mark, the timesheet form.
void changeTimesheetRow(ProcessingWindow& pw, EntryTab tab)
{
    Session& s = pw.s;
    // The employee comes from the PRTIMHD buffer, which is not read here, so the caller must have
    // refreshed the entry of `tab` first, as ChangeTimesheet and voidPreamble do.
    if (executiveRefused(s, s.buffer<PRTIMHD>().EmployeeID)) {
        notAuthorised(pw, "change this |executive timesheet");
        return;
    }
    auto& PRB = s.buffer<PRBATCH>();
    pw.refreshBatch();
    // Taken after refreshBatch, so that POSTTYPE follows the highlighted batch and not one used
    // earlier.
    payrollGlobals(s).POSTTYPE = PRB.ALLOWOVERTIME;
    if (!WarnBatchInUse(s))
        return;
    MarkBatchInUse(s);
    pw.standardChange(TimesheetForm, tab);
}

// The void Change's guard, mark and executive rule on the row of `tab`; false when the command stops.
bool voidPreamble(ProcessingWindow& pw, EntryTab tab)
{
    Session& s = pw.s;
    if (!pw.refreshBatch() || !WarnBatchInUsePlain(s, InUseCommand::ChangeVoid))
        return false;
    MarkBatchInUse(s);
    // The entry is read only after the guard, since the question may have stood open for a while;
    // the executive rule and the type below then work on the current row.
    if (!pw.refreshEntry(tab))
        return false;
    if (executiveRefused(s, s.buffer<PRTIMHD>().EmployeeID)) {
        notAuthorised(pw, "change this executive void record.");
        return false;
    }
    // InsertVoid has the same field filled by SelectVoidType; here the existing row decides it.
    timesheetModule(s).ChosenEntryType = entryType(s);
    return true;
}

// A voided check reached from another kind's command: the void form on the same row.
void changeVoidCheckRow(ProcessingWindow& pw, EntryTab tab)
{
    if (!voidPreamble(pw, tab))
        return;
    // The type is tested again because voidPreamble has just reread the row, which may differ from
    // what the first command saw.
    if (entryType(pw.s) == 'S')
        changeSelectedVoids(pw);
    else
        pw.standardChange(VoidForm, tab);
}

// The handcheck Change on the row of `tab`: a timesheet is converted when confirmed.
void changeHandcheckRow(ProcessingWindow& pw, EntryTab tab)
{
    Session& s = pw.s;
    if (!pw.refreshBatch() || !WarnBatchInUsePlain(s, InUseCommand::ChangeHandcheck))
        return;
    MarkBatchInUse(s);
    if (!pw.refreshEntry(tab))
        return;
    auto& PRTH = s.buffer<PRTIMHD>();
    if (executiveRefused(s, PRTH.EmployeeID)) {
        notAuthorised(pw, "change this executive handcheck.");
        return;
    }
    // This stands before the conversion, so a clerk without the right to see wage rates is not
    // asked to confirm one.
    if (!mayViewWageRates(s)) {
        notAuthorised(pw, "view employee wage rates.");
        return;
    }
    auto& module = batchModule(s);
    if (PRTH.TYPE == "T") {
        PRTIMHDALIAS other(s);
        // The prefix limits the walk to this employee's headers in this batch. With types T, T and
        // H the walk stops at H and refuses; with T and T it runs out and the confirmation
        // follows.
        other.fileBuffer().prefix = {std::string(PRTH.BatchID.str()), std::int64_t(PRTH.EmployeeID)};
        set(other, PRTH::KEYBATCHEMPLOYEE);
        while (next(other) == err::None)
            if (other.TYPE != "T") {
                message(s,
                        "This timesheet cannot be converted to a handcheck.  A handcheck|for this employee already "
                        "exists in this batch.",
                        "Cannot Convert Timesheet to Handcheck", Icon::Exclamation);
                return;
            }
        // Cleared first, so that a yes given for an earlier timesheet cannot pass for an answer to
        // this one.
        module.ConvertConfirmed = false;
        ConfirmConvert(s);
        if (!module.ConvertConfirmed)
            return;
    }
    // ConfirmConvert may have stood open, so the row is read once more and its type taken from
    // that reading. A confirmed timesheet still of type T passes both tests below and reaches the
    // handcheck form.
    if (!pw.refreshEntry(tab))
        return;
    const char type = entryType(s);
    timesheetModule(s).ChosenEntryType = type;
    if (type == 'S') {
        changeSelectedVoids(pw);
        return;
    }
    if (type == 'V') {
        // The void path runs its own guard, but once the mark above is saved the batch carries
        // this clerk's initials, so the question does not normally come twice.
        changeVoidCheckRow(pw, tab);
        return;
    }
    pw.standardChange(HandcheckForm, tab);
}

} // namespace

void ChangeTimesheet(ProcessingWindow& pw)
{
    // The row's type chooses the path, so it must be read before the switch; the row stays in the
    // buffer for the function it is handed to.
    if (!pw.refreshEntry(EntryTab::Employee))
        return;
    switch (entryType(pw.s)) {
    case 'H':
        changeHandcheckRow(pw, EntryTab::Employee);
        return;
    case 'V':
        changeVoidCheckRow(pw, EntryTab::Employee);
        return;
    case 'S':
        changeSelectedVoids(pw);
        return;
    default:
        changeTimesheetRow(pw, EntryTab::Employee);
    }
}

void ChangeJobTimesheet(ProcessingWindow& pw)
{
    Session& s = pw.s;
    if (!pw.refreshEntry(EntryTab::Job))
        return;
    // A job timesheet holds lines of several employees, so each line is tested, and one refused
    // employee blocks the whole sheet. Users with the executive right skip the walk.
    if (!userRights(s).EXECPR) {
        Alias<PRTIMDET> line(s);
        line.fileBuffer().prefix = {std::int64_t(s.buffer<PRTIMHDJ>().JOBTIMESHEETID)};
        set(line, PRTD::KEYJOBTIMESHEETID);
        while (next(line) == err::None)
            if (executiveRefused(s, line.EMPLOYEEID)) {
                notAuthorised(pw, "change this|executive timesheet");
                return;
            }
    }
    pw.standardChange(JobTimesheetForm, EntryTab::Job);
}

void ImportEntries(ProcessingWindow& pw, bool handchecks)
{
    Session& s = pw.s;
    if (!pw.refreshBatch())
        return;
    if (s.buffer<PRBATCH>().REPEATING == 1) {
        refused(pw, handchecks ? "Handchecks cannot be imported into a Repeating Batch."
                               : "Electronic timesheets cannot be imported into |a Repeating Batch.",
                "Cannot Proceed");
        return;
    }
    // Emptiness is judged by the rows of the matching tab's list: an import of handchecks looks at
    // the handcheck tab, one of timesheets at the employee tab.
    if (!(handchecks ? pw.handchecks : pw.employees).control().rows.empty()) {
        refused(pw, handchecks ? "Handchecks must be imported into an Empty Batch."
                               : "Electronic timesheets must be imported into |an Empty Batch.",
                "Cannot Proceed");
        return;
    }
    if (!WarnBatchInUsePlain(s, handchecks ? InUseCommand::ImportHandchecks : InUseCommand::ImportTimesheets))
        return;
    MarkBatchInUse(s);
    const char* import = handchecks ? "IMPORTCHECKBROWSE@F" : "IMPORTTIMEBROWSE@F";
    // The import is called by name and may be absent from an installation, so it is looked up
    // first; the window is brought up to date either way.
    if (procedureExists(s, import))
        callProcedure(s, import);
    else
        message(s, "The import of this installation is not available.", "Cannot Proceed", Icon::Exclamation);
    pw.afterForm();
}

void ExportEntries(ProcessingWindow& pw)
{
    Session& s = pw.s;
    const int kind = message(s,
                             "Indicate whether you would like to create a standard export file, a Paychex export "
                             "file,|or an ADP export file.",
                             "Select Export Type", Icon::Question, "&Standard|&Paychex|&ADP|&Cancel");
    if (kind < 1 || kind > 3)
        return;
    pw.refreshBatch();
    // Only the second and third kinds need tagged batches; the standard export goes ahead with an
    // empty TAGQUE.
    if (kind > 1 && postingGlobals(s).TAGQUE.empty()) {
        message(s, "Please tag at least one timesheet batch|for export", "No Batches Tagged", Icon::Exclamation);
        return;
    }
    const char* name = kind == 1 ? "EXPORTTIMESHEETS@F" : kind == 2 ? "EXPORTPAYCHEX@F" : "EXPORTADP@F";
    if (procedureExists(s, name))
        callProcedure(s, name);
    else
        message(s, "This export is not available in this installation.", "Cannot Proceed", Icon::Exclamation);
}

void InsertHandcheck(ProcessingWindow& pw)
{
    Session& s = pw.s;
    if (!pw.refreshBatch() || !WarnBatchInUsePlain(s, InUseCommand::AddHandcheck))
        return;
    MarkBatchInUse(s);
    if (!mayViewWageRates(s)) {
        notAuthorised(pw, "view employee wage rates.");
        return;
    }
    pw.standardAdd(HandcheckForm);
}

void ChangeHandcheck(ProcessingWindow& pw)
{
    changeHandcheckRow(pw, EntryTab::Handchecks);
}

void InsertVoid(ProcessingWindow& pw)
{
    Session& s = pw.s;
    if (!pw.refreshBatch() || !WarnBatchInUsePlain(s, InUseCommand::AddVoid))
        return;
    MarkBatchInUse(s);
    // `chosen` refers to the shared field that SelectVoidType fills. It is blanked first, so
    // leaving the choice unmade keeps the space, neither branch runs and no form opens.
    auto& chosen = timesheetModule(s).ChosenEntryType;
    chosen = ' ';
    callProcedure(s, "SelectVoidType");
    const bool repeating = s.buffer<PRBATCH>().REPEATING == 1;
    if (chosen == 'V') {
        if (repeating) {
            message(s, "Voided Payroll Checks cannot be entered into a repeating batch.", "Unable to Insert",
                    Icon::Exclamation);
            return;
        }
        pw.standardAdd(VoidForm);
    } else if (chosen == 'S') {
        if (repeating) {
            message(s, "Voided Timesheets cannot be entered into a repeating batch.", "Unable to Insert",
                    Icon::Exclamation);
            return;
        }
        runSelectTimesheetToVoid(pw);
        pw.afterForm();
    }
}

void ChangeVoid(ProcessingWindow& pw)
{
    if (!voidPreamble(pw, EntryTab::Voids))
        return;
    switch (entryType(pw.s)) {
    case 'S':
        changeSelectedVoids(pw);
        return;
    case 'T':
        // The hand-off relies on voidPreamble having read the Voids row into the buffer; the
        // timesheet path then applies its own executive rule and guard to it.
        changeTimesheetRow(pw, EntryTab::Voids);
        return;
    case 'H':
        changeHandcheckRow(pw, EntryTab::Voids);
        return;
    default:
        pw.standardChange(VoidForm, EntryTab::Voids);
    }
}

void DeleteFromList(ProcessingWindow& pw, EntryTab tab)
{
    pw.refreshBatch();
    if (!pw.refreshEntry(tab))
        return;
    // DeleteEntry decides whether the ordinary delete form is still wanted; any result but
    // StandardDelete ends the command here.
    if (DeleteEntry(pw.s, tab, pw.link) != DeleteStep::StandardDelete)
        return;
    const ProcessingForm form = tab == EntryTab::Employee ? TimesheetForm
                                : tab == EntryTab::Job    ? JobTimesheetForm
                                : tab == EntryTab::Voids  ? VoidForm
                                                          : HandcheckForm;
    // DeleteEntry works on the same session buffers, so the highlighted row is read again to make
    // sure the form deletes that one.
    pw.refreshEntry(tab);
    pw.w.run(form, DeleteRecord);
    pw.afterForm();
}

void DeleteBatchRow(ProcessingWindow& pw)
{
    if (!pw.refreshBatch())
        return;
    if (DeleteBatch(pw.s, pw.link) != DeleteStep::StandardDelete)
        return;
    // Read again for the same reason as in DeleteFromList: the delete form must act on the
    // highlighted batch.
    pw.refreshBatch();
    pw.w.run(BatchForm, DeleteRecord);
    pw.fillBatches();
}

void TagHighlightedBatch(ProcessingWindow& pw)
{
    if (!mayTag(pw))
        return;
    ToggleBatchTag(pw.s, pw.link);
    pw.fillBatches();
}

void ChangeDatesInTaggedBatches(ProcessingWindow& pw)
{
    Session& s = pw.s;
    // With nothing tagged, the highlighted batch stands in: TAGQUE empty and batch 12 highlighted
    // becomes a queue holding 12. As the queue is empty, the toggle can add a tag but not remove
    // one.
    if (postingGlobals(s).TAGQUE.empty()) {
        if (!mayTag(pw))
            return;
        ToggleBatchTag(s, pw.link);
    }
    DateChangeLimits(s);
    pw.afterForm();
}

void ProofListTaggedBatches(ProcessingWindow& pw)
{
    Session& s = pw.s;
    if (postingGlobals(s).TAGQUE.empty()) {
        if (!mayTag(pw))
            return;
        ToggleBatchTag(s, pw.link);
        pw.fillBatches();
    }
    // The headers of every tagged batch are checked before anything is printed, so a single
    // executive timesheet the user may not see stops the whole listing, not just its batch.
    if (!userRights(s).EXECPR) {
        for (std::uint32_t batch : postingGlobals(s).TAGQUE) {
            Alias<PRTIMHD> h(s);
            h.fileBuffer().prefix = {std::to_string(batch)};
            set(h, PRTH::KEYBATCHID);
            while (next(h) == err::None)
                if (executiveRefused(s, h.EmployeeID)) {
                    message(s, "User " + s.USERID + " is not authorized to print proof listings for executive timesheets.",
                            "Access Denied", Icon::Exclamation);
                    return;
                }
        }
    }
    pw.keepTags();
    BrowseTimeProofLimits(s);
    pw.restoreTags();
}

void CopyOrMoveSelected(ProcessingWindow& pw, const std::string& kind)
{
    // Copy and move differ here only in moveKind. The target is not yet known; PasteEntries takes
    // whichever batch is highlighted when it runs.
    auto& module = batchModule(pw.s);
    pw.refreshBatch();
    module.moveKind = kind;
    CollectSelectedEntries(pw);
    module.moveSourceBatch = pw.s.buffer<PRBATCH>().BatchID;
}

void PasteEntries(ProcessingWindow& pw)
{
    // The buffer's number becomes the target, so a highlighted batch that cannot be read must stop
    // the paste; otherwise an older number could be used.
    if (!pw.refreshBatch())
        return;
    MoveOrCopyEntries(pw.s, pw.s.buffer<PRBATCH>().BatchID, pw.link);
}

} // namespace tespr
