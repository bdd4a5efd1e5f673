/*
 * Runs MoveOrCopyEntries on small companies and then reads the stored records back to see what
 * became of headers, lines, job timesheets, deductions, notes and attachments. A case adds its
 * entries, puts them in the session's move queue, scripts the messages it is to meet and runs the
 * operation on a target batch. The queue and the kind of operation live in the session, so what
 * one run leaves there decides what a second run does. Refusals and a failure halfway are checked
 * the same way, by showing that both batches hold what they held before.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/time/batches/MoveFixture.h"

#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

// Reads to the end of the stream; the empty braces are the end iterator. A path that cannot be
// opened gives an empty string, so a missing file fails the comparison instead of throwing.
std::string contents(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

using MoveOrCopyEntriesTest = MoveFixture;

TEST_F(MoveOrCopyEntriesTest, MovingTimesheetsTakesTheirLinesAndPutsJobLinesOnTheTargetsJobTimesheet)
{
    const ULong job = jobTimesheet(1, "J1", jan(11));
    std::vector<ULong> moved;
    for (UShort e : {100, 101}) {
        const ULong t = entry(1, e, jan(11));
        dailyLine(t, e, 1, jan(6));
        jobLine(t, e, 1, job, "J1", jan(7));
        moved.push_back(t);
    }
    // A third entry without lines: its header has to move although there is nothing under it.
    c.add(PREMP{.EmployeeID = 102, .FullName = "Cy Dunn"});
    moved.push_back(entry(1, 102, jan(11)));
    choose("Move", moved);

    run(2);   // an empty batch: no question about the pay period

    EXPECT_TRUE(headersOf(1).empty());
    EXPECT_EQ(employeesIn(2), (std::vector<UShort>{100, 101, 102}));
    const auto jobs = jobTimesheetsOf(2);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].JobID, std::string_view("J1"));
    // The target had no job timesheet for J1, so a new one is made there instead of the source's
    // being carried over.
    EXPECT_NE(jobs[0].JOBTIMESHEETID, job);
    // Only the first two entries have lines; the third was added without them.
    for (ULong t : {moved[0], moved[1]}) {
        const auto lines = linesOf(t);
        ASSERT_EQ(lines.size(), 2u);
        for (auto& d : lines)
            EXPECT_EQ(d.BatchID, 2);
        EXPECT_EQ(lines[0].JOBTIMESHEETID, 0u);
        EXPECT_EQ(lines[1].JOBTIMESHEETID, jobs[0].JOBTIMESHEETID);
        EXPECT_EQ(header(t).ENDDATE, jan(11));
    }
    // The source batch's job timesheet has no line left.
    EXPECT_TRUE(jobTimesheetsOf(1).empty());
    // The whole list is compared, so this also shows that refreshBatches is not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"refreshAll", "press ?DASUNTAGALL"}));
    EXPECT_TRUE(batchModule(s).moveKind.empty());
    EXPECT_TRUE(batchModule(s).MoveQueue.empty());
}

TEST_F(MoveOrCopyEntriesTest, CopyTakesTheTargetsPeriodWhenAskedAndLeavesTheSourceAsItWas)
{
    // Gives the target one common period end, 1/18, which differs from the entry's 1/11 and so
    // raises the question.
    entry(2, 101, jan(18));
    // With a J1 job timesheet already in the target, the copied job line must join it and no
    // second one may appear.
    const ULong targetJob = jobTimesheet(2, "J1", jan(18));
    const ULong sourceJob = jobTimesheet(1, "J1", jan(11));
    const ULong t = entry(1, 100, jan(11));
    dailyLine(t, 100, 1, jan(6));
    jobLine(t, 100, 1, sourceJob, "J1", jan(7));
    choose("Copy", {t});
    ui.expectMessage("Change Period End Date?",
                     "The timesheets in the target batch have pay period end date of|1/18/25. The timesheet you are "
                     "copying has a pay period end date|of 1/11/25. Would you like to change the pay period to match|"
                     "the target batch?",
                     1);

    run(2);

    const auto copies = headersOf(2);
    ASSERT_EQ(copies.size(), 2u);
    // Index 0 is the entry employee 101 already had in the target.
    const PRTIMHD& copy = copies[1];
    EXPECT_EQ(copy.EmployeeID, 100);
    EXPECT_NE(copy.TimesheetID, t);
    EXPECT_EQ(copy.ENDDATE, jan(18));
    const auto lines = linesOf(copy.TimesheetID);
    ASSERT_EQ(lines.size(), 2u);
    // Only the header takes the new period end. The lines keep January 6 and 7, though the copy
    // now ends on the 18th.
    EXPECT_EQ(lines[0].Date_, jan(6));
    EXPECT_EQ(lines[1].Date_, jan(7));
    EXPECT_EQ(lines[1].JOBTIMESHEETID, targetJob);   // the target's own job timesheet of the job
    EXPECT_EQ(jobTimesheetsOf(2).size(), 1u);

    EXPECT_EQ(header(t).ENDDATE, jan(11));
    const auto source = linesOf(t);
    ASSERT_EQ(source.size(), 2u);
    EXPECT_EQ(source[1].JOBTIMESHEETID, sourceJob);
    EXPECT_EQ(source[1].BatchID, 1);
}

TEST_F(MoveOrCopyEntriesTest, TargetWhoseHeadersDifferInPeriodAsksNothing)
{
    // Period ends 1/18 and 1/25 leave no single date to offer, so no message is scripted and the
    // entry keeps 1/11.
    entry(2, 101, jan(18));
    c.add(PREMP{.EmployeeID = 102, .FullName = "Cy Dunn"});
    entry(2, 102, jan(25));
    const ULong t = entry(1, 100, jan(11));
    choose("Move", {t});

    run(2);

    EXPECT_EQ(header(t).BatchID, std::string_view("2"));
    EXPECT_EQ(header(t).ENDDATE, jan(11));
}

TEST_F(MoveOrCopyEntriesTest, CopiedHandcheckTakesItsDeductionsNotesAndAttachments)
{
    const ULong t = entry(1, 100, jan(11), "H");
    c.add(PRHCKDET{.TIMESHEETID = Long(t), .EmployeeID = 100, .DESCRIPTION = "Union dues", .AMOUNT = Decimal(12),
                   .DEDNUMBER = 9});
    c.add(PRHCKDET{.TIMESHEETID = Long(t), .EmployeeID = 100, .DESCRIPTION = "Vacation", .AMOUNT = Decimal(3),
                   .DEDNUMBER = 20});
    c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = std::to_string(t), .EmployeeID = 100, .HEADING = "Check",
                .NOTE = "Handed over on site"});
    const fs::path original = c.folder() / "incoming" / "receipt.pdf";
    fs::create_directories(original.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which writes the text out and
    // closes the file before it is attached.
    std::ofstream(original) << "signed receipt";
    ASSERT_TRUE(attachFile(s, "PRTimHd", Long(t), original.string(), "Receipt"));
    // Read straight after attaching, while the session's IMAGES buffer still holds the new record.
    const ULong sourceImage = s.buffer<IMAGES>().RECORDID;
    fs::remove(original);   // only the store's copy is left to copy from
    choose("Copy", {t});

    run(2);

    const auto copies = headersOf(2);
    ASSERT_EQ(copies.size(), 1u);
    const ULong to = copies[0].TimesheetID;
    EXPECT_EQ(copies[0].TYPE, std::string_view("H"));

    std::vector<PRHCKDET> deductions;
    // The walk takes in the whole table by record id, so the two originals come first and the two
    // copies after them; a stray fifth row would be counted too.
    for (auto& d : walk<PRHCKDET>(s, PRHCD::KEYRECORDID))
        deductions.push_back(d);
    ASSERT_EQ(deductions.size(), 4u);
    EXPECT_EQ(deductions[0].TIMESHEETID, Long(t));
    EXPECT_EQ(deductions[1].TIMESHEETID, Long(t));
    EXPECT_EQ(deductions[2].TIMESHEETID, Long(to));
    EXPECT_EQ(deductions[3].TIMESHEETID, Long(to));
    // The amounts are added, 12 + 3 = 15, so the order in which the two copies were written does
    // not matter.
    EXPECT_EQ(deductions[2].AMOUNT.value() + deductions[3].AMOUNT.value(), Decimal(15));

    std::vector<NOTES> notes;
    for (auto& n : walk<NOTES>(s, NOTE::KEYRECORDID))
        notes.push_back(n);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].ENTITYID.str(), std::to_string(t));
    EXPECT_EQ(notes[1].ENTITYID.str(), std::to_string(to));
    EXPECT_EQ(notes[1].NOTE, std::string_view("Handed over on site"));

    std::vector<IMAGES> images;
    for (auto& i : walk<IMAGES>(s, IMG::KEYRECORDID))
        images.push_back(i);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].NUMERICID, Long(to));
    // Both records carry the same file name, so the stored files are told apart by record id.
    EXPECT_EQ(images[1].FILENAME, images[0].FILENAME);
    EXPECT_EQ(images[1].CAPTION, std::string_view("Receipt"));
    const std::string stored = storedImageFile(s, images[1].RECORDID);
    EXPECT_EQ(fs::path(stored).filename(), "receipt.pdf");
    EXPECT_EQ(contents(stored), "signed receipt");
    // The source's file is read once more to show that it was copied and not taken over.
    EXPECT_EQ(contents(storedImageFile(s, sourceImage)), "signed receipt");
}

// The caption does double duty: it is the expected title and also picks how the company is set up.
// A caption changed here must be changed in the comparisons in the loop too, or the case loses its
// setup.
struct Refusal {
    const char* name;
    const char* caption;
    const char* text;
};

TEST_F(MoveOrCopyEntriesTest, RefusedMovesChangeNothingAndEndTheOperation)
{
    const Refusal cases[] = {
        {"employee already there", "Employee Already Exists",
         "A timesheet for Ann Lee already|exists in the target batch. You cannot have |more than one timesheet for an "
         "employee in|a batch."},
        {"secure batch of another user", "Secure Batch",
         "The target batch is a secure batch belonging|to user MK. Please drag to another batch."},
        {"executive without the right", "Access Denied", "User JQ is not authorized to move executive payroll entries."},
    };
    for (const auto& r : cases) {
        SCOPED_TRACE(r.name);
        // Each case gets its own company, since batch 2 and employee 100 differ from case to case;
        // the fixture's company is not used.
        TestCompany other;
        Session& x = other.session();
        ScriptUi u;
        x.setUi(u);
        x.USERID = "JQ";
        other.add(PRBATCH{.BatchID = 1, .UserID = "JQ"});
        const bool secure = std::string(r.caption) == "Secure Batch";
        other.add(PRBATCH{.BatchID = 2, .UserID = secure ? "MK" : "JQ", .Secure = Byte(secure ? 1 : 0)});
        // One side is made a std::string because == on two char pointers would compare addresses
        // and not the text.
        other.add(PREMP{.EmployeeID = 100, .FullName = "Ann Lee", .Executive = Byte(r.caption == std::string("Access Denied"))});
        const ULong t = other.add(PRTIMHD{.EmployeeID = 100, .BatchID = "1", .ENDDATE = jan(11), .TYPE = "T"}).TimesheetID;
        // The entry already there is of type H and the one being moved of type T, so the refusal
        // goes by employee and not by type.
        if (std::string(r.caption) == "Employee Already Exists")
            other.add(PRTIMHD{.EmployeeID = 100, .BatchID = "2", .ENDDATE = jan(11), .TYPE = "H"});
        auto& m = batchModule(x);
        m.moveKind = "Move";
        m.moveSourceBatch = 1;
        m.MoveQueue = {{t, 100}};
        u.expectMessage(r.caption, r.text);

        MoveOrCopyEntries(x, 2, {});
        u.done();

        Alias<PRTIMHD> h(x);
        h.TimesheetID = t;
        ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
        EXPECT_EQ(h.BatchID, std::string_view("1"));
        // A refusal drops the queue, so the entries have to be chosen again. A void sent to a
        // repeating batch is different: it keeps waiting.
        EXPECT_TRUE(m.moveKind.empty());
        EXPECT_TRUE(m.MoveQueue.empty());
    }
}

TEST_F(MoveOrCopyEntriesTest, OwnSecureBatchAndExecutiveRightLetTheMoveThrough)
{
    Alias<PRBATCH> b(s);
    b.BatchID = 2;
    ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
    // Batch 2 belongs to JQ, so the secure flag does not shut this clerk out.
    b.Secure = 1;
    ASSERT_EQ(put(b), err::None);
    c.add(PREMP{.EmployeeID = 102, .FullName = "Cy Dunn", .Executive = 1});
    // Without this right, moving an executive's entry ends in the Access Denied message.
    userRights(s).EXECPR = 1;
    const ULong t = entry(1, 102, jan(11));
    // A copy, so employee 102 ends up in both batches.
    choose("Copy", {t});

    run(2);

    EXPECT_EQ(employeesIn(2), (std::vector<UShort>{102}));
    EXPECT_EQ(employeesIn(1), (std::vector<UShort>{102}));
}

TEST_F(MoveOrCopyEntriesTest, VoidIsKeptFromARepeatingBatchAndWaitsForPasteElsewhere)
{
    c.add(PRBATCH{.BatchID = 3, .UserID = "JQ", .REPEATING = 1});
    const ULong v = entry(1, 100, jan(11), "V");
    choose("Move", {v});
    ui.expectMessage("Cannot Move Void", "Voids cannot be moved into a Repeating Batch.");

    run(3);

    EXPECT_EQ(header(v).BatchID, std::string_view("1"));
    // Kind and queue both outlive this refusal, so the next run needs no new choice.
    EXPECT_EQ(batchModule(s).moveKind, "Move");
    ASSERT_EQ(batchModule(s).MoveQueue.size(), 1u);

    run(2);   // "Paste" on another batch

    EXPECT_EQ(header(v).BatchID, std::string_view("2"));
}

TEST_F(MoveOrCopyEntriesTest, TargetInUseByASignedOnClerkAsksFirst)
{
    Alias<PRBATCH> b(s);
    b.BatchID = 2;
    ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
    b.INUSE = "MK";
    ASSERT_EQ(put(b), err::None);
    // Puts MK among the users of DEMO, so the name in the batch's INUSE field belongs to a clerk
    // who is signed on.
    c.add(NETUSER{.UserID = "MK", .CompanyID = "DEMO"});
    const ULong t = entry(1, 100, jan(11));
    const std::string warning =
        "This timesheet batch is flagged as being in use |by user MK.  If you suspect that user MK|is not currently "
        "using the batch, please check.|If you are certain there are no other users entering |or posting in this "
        "batch, you may select Proceed.";

    choose("Move", {t});
    ui.expectMessage("Batch In Use", warning, 1);   // Cancel
    run(2);
    EXPECT_EQ(header(t).BatchID, std::string_view("1"));

    // The queue is filled afresh, so this run does not depend on what Cancel left in it.
    choose("Move", {t});
    ui.expectMessage("Batch In Use", warning, 2);   // Proceed
    run(2);
    EXPECT_EQ(header(t).BatchID, std::string_view("2"));

    // Tagged here, the batch is this clerk's to use.
    const ULong u = entry(1, 101, jan(11));
    // No message is scripted for this run: with batch 2 in the clerk's own tag queue the question
    // must not come up.
    postingGlobals(s).TAGQUE = {2};
    choose("Move", {u});
    run(2);
    EXPECT_EQ(header(u).BatchID, std::string_view("2"));
}

TEST_F(MoveOrCopyEntriesTest, FailureMidwayUndoesEveryEntryAlreadyWritten)
{
    const ULong job = jobTimesheet(1, "J1", jan(11));
    // The first entry carries a job line and an attachment, so by the time the second fails there
    // are several tables and a stored file to put back.
    const ULong first = entry(1, 100, jan(11));
    jobLine(first, 100, 1, job, "J1", jan(7));
    const fs::path original = c.folder() / "note.txt";
    std::ofstream(original) << "x";
    ASSERT_TRUE(attachFile(s, "PRTimHd", Long(first), original.string(), "Note"));
    const ULong image = s.buffer<IMAGES>().RECORDID;
    const ULong gone = entry(1, 101, jan(11));
    // Another clerk deletes the second entry after it was chosen.
    choose("Move", {first, gone});
    // A copy of the queue, taken before the first run can empty it; both rounds start from it.
    const auto chosen = batchModule(s).MoveQueue;
    Alias<PRTIMHD> h(s);
    h.TimesheetID = gone;
    ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
    ASSERT_EQ(del(h), err::None);

    for (const std::string kind : {"Move", "Copy"}) {
        SCOPED_TRACE(kind);
        auto& m = batchModule(s);
        m.moveKind = kind;
        m.MoveQueue = chosen;
        ui.expectMessage("Cannot " + kind, "Record Not Found Reading PRTimHd");

        run(2);

        EXPECT_EQ(employeesIn(1), (std::vector<UShort>{100}));
        EXPECT_TRUE(headersOf(2).empty());
        EXPECT_TRUE(jobTimesheetsOf(2).empty());
        // A move that succeeds removes the source's emptied job timesheet, so this one must have
        // been kept or restored.
        ASSERT_EQ(jobTimesheetsOf(1).size(), 1u);
        const auto lines = linesOf(first);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].JOBTIMESHEETID, job);
        EXPECT_EQ(lines[0].BatchID, 1);
        EXPECT_EQ(c.count<IMAGES>(), 1);
        // The stored file has to survive as well as its record, or the entry would point at
        // nothing.
        EXPECT_FALSE(storedImageFile(s, image).empty());
    }
    // No stored copy outlives the copy that was undone.
    for (ULong id = image + 1; id < image + 4; ++id)
        EXPECT_TRUE(storedImageFile(s, id).empty());
}

} // namespace

} // namespace tespr
