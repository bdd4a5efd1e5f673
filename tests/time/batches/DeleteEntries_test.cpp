// Deleting entries and whole batches from the processing window: the executive right, the questions, and
// what goes with an entry (notes, attachments, the links of commission rows it pays).
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/POSTLOG.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "tests/time/batches/BatchFixture.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {
namespace {

// Asked for each entry type, except for a handcheck whose instant check was printed, which gets a
// longer text.
constexpr const char* plainQuestion = "Are you sure you want to delete the highlighted record?";

// Starts with batch 1 in place. The counting helpers walk whole files, so a test can tell what a
// deletion took from what it had to leave alone.
struct DeleteEntries : BatchFixture {
    DeleteEntries() { addBatch(1, 10); }

    // An entry of batch 1 with a note, an attachment and a commission line that pays one commission row.
    ULong entry(const char* type, UShort employee = 7, Byte timesPrinted = 0, const char* batch = "1")
    {
        // The row is added first because its TimesheetID is what the line, the commission row, the
        // note and the attachment refer to.
        const PRTIMHD h = c.add(PRTIMHD{.EmployeeID = employee, .BatchID = batch, .ENDDATE = Date::fromYmd(2025, 1, 11),
                                        .CheckNo = "501", .CHECKDATE = Date::fromYmd(2025, 1, 12),
                                        .NETPAY = Decimal(250), .TYPE = type, .TimesPrinted = timesPrinted});
        const PRTIMDET line = c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = employee,
                                             .BatchID = 1, .COMMISSION = 1});
        // The commission row points at both the header and the line and carries an amount, the
        // three things a release has to clear.
        c.add(ARINVC{.INVOICEID = 5, .TIMHDID = h.TimesheetID, .AMOUNTTOPAY = Decimal(40), .TIMDETID = line.DetailID});
        // Notes hold the entry's id as text while attachments hold it as a number, which is why
        // notesOf and imagesOf compare differently.
        c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = std::to_string(h.TimesheetID).c_str(), .NOTE = "call back"});
        c.add(IMAGES{.Type = "PRTimHd", .NUMERICID = Long(h.TimesheetID), .CAPTION = "receipt"});
        return h.TimesheetID;
    }
    void highlightEntry(ULong id)
    {
        // DeleteEntry is given no id: it works on the entry in the session's PRTIMHD buffer, which
        // this read fills. A failing ASSERT leaves only this helper, and the test goes on.
        s.buffer<PRTIMHD>().TimesheetID = id;
        ASSERT_EQ(get(s, PRTH::KEYTIMESHEETID), err::None);
    }
    int notesOf(ULong id)
    {
        int n = 0;
        // Each match adds one, the comparison counting as 0 or 1. The text is trimmed first, as
        // the stored field may be padded.
        for (auto& note : walk<NOTES>(s, NOTE::KEYRECORDID))
            n += clip(note.ENTITYID.view()) == std::to_string(id);
        return n;
    }
    int imagesOf(ULong id)
    {
        int n = 0;
        for (auto& i : walk<IMAGES>(s, IMG::KEYRECORDID))
            n += i.NUMERICID == Long(id);
        return n;
    }
    int linkedCommissions()
    {
        int n = 0;
        // A row counts as linked while even one of the three fields is set, so a release that
        // cleared only the ids and left the amount would still show here.
        for (auto& a : walk<ARINVC>(s, ARIC::KEYCOMMISSIONID))
            n += a.TIMHDID != 0 || a.TIMDETID != 0 || a.AMOUNTTOPAY != Decimal();
        return n;
    }
};

TEST_F(DeleteEntries, EveryEntryDeleteTakesItsNotesAttachmentsAndCommissionLinks)
{
    // The tab tells DeleteEntry which kind of entry it is handling, so each is paired with the
    // matching TYPE.
    for (auto [tab, type] : {std::pair{EntryTab::Employee, "T"}, std::pair{EntryTab::Handchecks, "H"},
                             std::pair{EntryTab::Voids, "V"}}) {
        SCOPED_TRACE(type);
        // A second entry in the same batch shows that only the highlighted one loses its
        // belongings.
        const ULong kept = entry("T");
        const ULong gone = entry(type);
        highlight(1);
        highlightEntry(gone);
        // Cleared first, so that finding it set afterwards proves this deletion asked for the list
        // to be refreshed.
        timesheetModule(s).BatchListRefresh = false;
        // The last argument is the button the script answers with: 1 goes ahead, 2 declines.
        ui.expectMessage("Confirm Delete", plainQuestion, 1);
        EXPECT_EQ(DeleteEntry(s, tab, window.link()), DeleteStep::StandardDelete);
        ui.done();
        EXPECT_EQ(notesOf(gone) + imagesOf(gone), 0);
        // One note and one attachment make the 2.
        EXPECT_EQ(notesOf(kept) + imagesOf(kept), 2);
        EXPECT_EQ(linkedCommissions(), 1);   // the kept entry's
        EXPECT_TRUE(timesheetModule(s).BatchListRefresh);
        // The window's own delete follows; the entry itself is still there for it.
        EXPECT_TRUE(exists(s, PRTH::KEYTIMESHEETID, gone));
        for (ULong id : {kept, gone}) {
            Alias<PRTIMHD> h(s);
            h.TimesheetID = id;
            get(h, PRTH::KEYTIMESHEETID);
            del(h);
        }
        // The commission rows outlive their entries, so without this the next round would count
        // the kept entry's link again and find 2 instead of 1.
        emptyFile<ARINVC>(s);
    }
}

TEST_F(DeleteEntries, AnsweringNoDeletesNothing)
{
    const ULong id = entry("T");
    highlight(1);
    highlightEntry(id);
    // With answer 2 the call returns Stop, which keeps the window from deleting the row itself,
    // and note, attachment and commission link all stay.
    ui.expectMessage("Confirm Delete", plainQuestion, 2);
    EXPECT_EQ(DeleteEntry(s, EntryTab::Employee, window.link()), DeleteStep::Stop);
    EXPECT_EQ(notesOf(id) + imagesOf(id), 2);
    EXPECT_EQ(linkedCommissions(), 1);
}

TEST_F(DeleteEntries, ExecutiveEntriesAreRefusedToAUserWithoutTheRight)
{
    struct Case {
        EntryTab tab;
        const char* type;
        const char* text;
    };
    for (const Case k : {Case{EntryTab::Employee, "T", "User JQ is not authorized to delete this executive timesheet"},
                         Case{EntryTab::Handchecks, "H", "User JQ is not authorized to delete this executive handcheck."},
                         Case{EntryTab::Voids, "V", "User JQ is not authorized to delete this executive void record."}}) {
        // Employee 9 is the executive here; the default, 7, is not.
        const ULong id = entry(k.type, 9);
        highlight(1);
        highlightEntry(id);
        // Only the refusal is expected: the right is checked before the confirmation is asked, and
        // nothing is released.
        ui.expectMessage("Access Denied", k.text);
        EXPECT_EQ(DeleteEntry(s, k.tab, window.link()), DeleteStep::Stop);
        ui.done();
        EXPECT_EQ(notesOf(id), 1);
    }
    // With the right, no executive check is made.
    userRights(s).EXECPR = 1;
    const ULong id = entry("T", 9);
    highlightEntry(id);
    ui.expectMessage("Confirm Delete", plainQuestion, 1);
    EXPECT_EQ(DeleteEntry(s, EntryTab::Employee, window.link()), DeleteStep::StandardDelete);
    ui.done();
}

TEST_F(DeleteEntries, AHandcheckWithAPrintedInstantCheckAsksMoreAndIsLogged)
{
    // TimesPrinted of 1 on a handcheck is what brings up the longer question.
    const ULong id = entry("H", 7, 1);
    highlight(1);
    highlightEntry(id);
    const std::string longQuestion =
        "An 'Instant Check' has been printed for this handcheck. If the |timesheet is not posted, there will be no "
        "permanent accounting |record of the payment. (A permanent record has been kept of the |fact that the check "
        "was printed, including the payee, the amount |and the user responsible.) ||Are you sure you wish to delete "
        "the highlighted record?";
    ui.expectMessage("Confirm Delete", longQuestion, 2);
    EXPECT_EQ(DeleteEntry(s, EntryTab::Handchecks, window.link()), DeleteStep::Stop);
    // Declining must leave no log row; the row appears only once the deletion is confirmed.
    EXPECT_EQ(c.count<POSTLOG>(), 0);
    ui.expectMessage("Confirm Delete", longQuestion, 1);
    EXPECT_EQ(DeleteEntry(s, EntryTab::Handchecks, window.link()), DeleteStep::StandardDelete);
    ui.done();
    ASSERT_EQ(c.count<POSTLOG>(), 1);
    EXPECT_EQ(notesOf(id), 0);
}

TEST_F(DeleteEntries, AJobTimesheetReleasesItsLinesCommissionsUnlessAnExecutiveWorkedOnIt)
{
    const PRTIMHDJ job = c.add(PRTIMHDJ{.JobID = "J1", .BATCHID = "1"});
    const ULong ts = entry("T");
    Alias<PRTIMDET> line(s);
    set(line, PRTD::KEYDETAILID);
    // The file holds a single line at this point, so the first one read is the one entry() made.
    ASSERT_EQ(next(line), err::None);
    line.JOBTIMESHEETID = job.JOBTIMESHEETID;
    ASSERT_EQ(put(line), err::None);
    // The Job tab works from the PRTIMHDJ buffer, not from the PRTIMHD one that highlightEntry
    // fills.
    s.buffer<PRTIMHDJ>() = job;
    // No question is expected on this path. The line's commission is released, but the note stays,
    // since it belongs to the employee's timesheet and that is not being deleted.
    EXPECT_EQ(DeleteEntry(s, EntryTab::Job, window.link()), DeleteStep::StandardDelete);
    EXPECT_EQ(linkedCommissions(), 0);
    EXPECT_EQ(notesOf(ts), 1);

    // A single line of executive 9 under the job header is enough for a refusal.
    PRTIMDET bossLine{.TIMESHEETID = 99, .EMPLOYEEID = 9};
    bossLine.JOBTIMESHEETID = job.JOBTIMESHEETID;
    c.add(bossLine);
    ui.expectMessage("Access Denied", "User JQ is not authorized to delete this|executive timesheet");
    EXPECT_EQ(DeleteEntry(s, EntryTab::Job, window.link()), DeleteStep::Stop);
    ui.done();
}

// Answer 1 deletes the timesheets only, 2 the timesheets and the batch, and 3 cancels.
struct DeleteBatches : DeleteEntries {
    const std::string question =
        "This will delete any unposted Timesheets and |Handchecks in the highlighted Timesheet Batch.  |If you desire, "
        "it can also delete the batch itself.||Do you wish to delete just the timesheets, or both |the timesheets and "
        "the batch?";
};

TEST_F(DeleteBatches, TimesheetsOnlyEmptiesTheBatchInOneGoAndFreesIt)
{
    const ULong a = entry("T");
    const ULong b = entry("V");
    const ULong other = entry("T", 7, 0, "2");
    c.add(PRTIMHDJ{.JobID = "J1", .BATCHID = "1"});
    highlight(1);
    ui.expectMessage("Confirm Timesheet Batch Delete", question, 1);
    // Stop does not mean that nothing happened: the timesheets are gone, and it only tells the
    // window not to delete the batch row.
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::Stop);
    ui.done();
    EXPECT_FALSE(exists(s, PRTH::KEYTIMESHEETID, a));
    EXPECT_FALSE(exists(s, PRTH::KEYTIMESHEETID, b));
    EXPECT_TRUE(exists(s, PRTH::KEYTIMESHEETID, other));
    EXPECT_EQ(c.count<PRTIMHDJ>(), 0);
    // The line left belongs to the entry of batch 2. As entry() writes BatchID 1 on each line,
    // that field cannot tell the lines apart; they have to go by their timesheet.
    EXPECT_EQ(c.count<PRTIMDET>(), 1);
    EXPECT_EQ(notesOf(a) + notesOf(b) + imagesOf(a) + imagesOf(b), 0);
    EXPECT_EQ(linkedCommissions(), 1);   // the other batch's
    EXPECT_EQ(c.count<ARINVC>(), 3);     // released, not deleted
    EXPECT_EQ(mark(1), "");
    // The window is refreshed once for the whole batch, not once for each entry.
    EXPECT_EQ(window.refreshAll, 1);
}

TEST_F(DeleteBatches, TheBatchAnswerLeavesTheBatchRowToTheWindowAndCancelFreesTheMark)
{
    entry("T");
    highlight(1);
    ui.expectMessage("Confirm Timesheet Batch Delete", question, 3);
    // Cancelling gives Stop as well, but here the entry is still there.
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::Stop);
    EXPECT_EQ(c.count<PRTIMHD>(), 1);
    EXPECT_EQ(mark(1), "");
    ui.expectMessage("Confirm Timesheet Batch Delete", question, 2);
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::StandardDelete);
    ui.done();
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(mark(1), "");
}

TEST_F(DeleteBatches, ABatchAnotherUserHoldsIsDeletedOnlyAfterProceed)
{
    entry("T");
    addBatch(2, 20, "JQ", 0, "BOB");
    // Moves the only entry from batch 1 to batch 2, the batch marked by BOB, by rewriting its
    // BatchID.
    Alias<PRTIMHD> h(s);
    set(h, PRTH::KEYTIMESHEETID);
    next(h);
    h.BatchID = "2";
    put(h);
    highlight(2);
    const std::string held = "This timesheet batch is flagged as being in use by another|user.  If you are certain there "
                             "are no other users entering|or posting in this batch, you may select Proceed.";
    ui.expectMessage("Batch In Use", held, 1);
    // Answer 1 backs out and leaves BOB's mark untouched. Answer 2 proceeds to the usual question,
    // and the mark is gone once the deletion is done.
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::Stop);
    EXPECT_EQ(mark(2), "BOB");
    ui.expectMessage("Batch In Use", held, 2);
    ui.expectMessage("Confirm Timesheet Batch Delete", question, 1);
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::Stop);
    ui.done();
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(mark(2), "");
}

TEST_F(DeleteBatches, RefusedForAnotherUsersSecureBatchOrAPrintedInstantCheck)
{
    // The batch is BOB's and secure, and the clerk here is JQ, so the refusal comes without any
    // question.
    addBatch(2, 20, "BOB", 1);
    highlight(2);
    ui.expectMessage("Unable to Delete Batch", "This batch can only be deleted by user BOB.");
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::Stop);

    entry("H", 7, 1);
    highlight(1);
    ui.expectMessage("Cannot Delete Batch",
                     "This batch contains at least one handcheck for which an |'Instant Check' has been printed.  This "
                     "handcheck must|be deleted individually before the batch can be deleted.");
    EXPECT_EQ(DeleteBatch(s, window.link()), DeleteStep::Stop);
    ui.done();
    // A refused deletion removes no entry, and the mark on the batch is free again afterwards.
    EXPECT_EQ(c.count<PRTIMHD>(), 1);
    EXPECT_EQ(mark(1), "");
}

} // namespace
} // namespace tespr
