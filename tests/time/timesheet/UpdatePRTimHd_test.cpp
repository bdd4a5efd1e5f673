// The timesheet form through its window: a new timesheet by employee number or name, the refusals of a new
// timesheet's employee, change, view and delete, a cancelled new timesheet, a killed clerk's new timesheet,
// two clerks on one employee, and OK refused on the stored lines.
#include "tests/time/timesheet/TimesheetFixture.h"

#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"
#include "time/timesheet/PayPackage.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

using TimesheetWindow = TimesheetFixture;

// The window opens with only the employee entry usable: OK and the tab sheet stay disabled until
// an employee is accepted, and then the entry itself is locked so the timesheet can't move to
// someone else. The checks run between key presses, so the script order is part of the test:
// employee, hours line, deduction line, OK.
TEST_F(TimesheetWindow, NewTimesheetByNumberSavesHeaderLinesAndHandsOver)
{
    // A line form opened by ?INSERT takes the next entry: record type, hours, amount. Here type 1
    // with 8 hours and 160 feeds GTREGHOURS and GTGROSSPAY, and type 5 with 20 feeds GTDEDUCTIONS.
    // An empty queue acts as a cancelled line form.
    queued = {{1, "8", "160"}, {5, "0", "20"}};
    ui.on("UpdatePRTimHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Timesheet in Batch (1) Week 1");
            EXPECT_TRUE(w.control("?OK").disabled);
            EXPECT_TRUE(w.control("?CURRENTTAB").disabled);
        })
        .type("?ENTEREDEMPLOYEE", "7")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?OK").disabled);
            EXPECT_TRUE(w.control("?ENTEREDEMPLOYEE").disabled);
            EXPECT_EQ(w.control("?LOCALEMPLOYEENAME").value.get(), "Ann Lee");
        })
        .press("?INSERT")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "8.00");
            EXPECT_EQ(shown(w, "?GTGROSSPAY"), "160.00");
            EXPECT_EQ(w.control("?LIST").rows.size(), 1u);
        })
        .choose("?CURRENTTAB", "Ded&uctions")
        .press("?INSERT")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?GTDEDUCTIONS"), "20.00");
            EXPECT_EQ(w.control("?TAB6").weight, 700);
            // The list holds the lines of the chosen tab only: one row here, although two lines
            // are stored by now, which the count of lines() after the run confirms.
            EXPECT_EQ(w.control("?LIST").rows.size(), 1u);
        })
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].EmployeeID, 7);
    EXPECT_EQ(h[0].TYPE, "T");
    EXPECT_EQ(h[0].BatchID, "1");
    EXPECT_EQ(h[0].ENDDATE, Date::fromYmd(2025, 1, 11));
    EXPECT_EQ(lines().size(), 2u);
    // DECIMALVARIABLE carries the outcome to the caller. It is 0.5 after this saved new timesheet,
    // the employee number when the clerk agrees to edit a stored timesheet, and zero after a
    // cancelled new timesheet or a saved change, as the other tests check.
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal("0.5"));
    EXPECT_TRUE(timesheetModule(s).BatchListRefresh);
    // The running totals exist while the form is open; after it closes the pointer must be null,
    // so code outside the form can't read the totals of a finished timesheet.
    EXPECT_EQ(timesheetModule(s).totals, nullptr);
    std::vector<std::string> log;
    for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
        log.push_back(r.Activity.str());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Added Timesheet for Employee (7) Ann Lee in batch 1, Period Ending 1/11/25"}));
    // The backup holds the state before this save, taken through the data layer.
    Schema backup = schemaOf<PRTIMDET>();
    // A copy of the line table's schema with only the table name changed lets the backup be
    // counted with the same layout. It counts 2, not 0, because both lines were written when their
    // line forms closed, before OK was pressed.
    backup.table = "PRTimDetBak";
    EXPECT_EQ(s.database()->count(backup), 2);
}

// Where the clerk goes on: the employee first on a new timesheet, then the lines once the employee is
// taken by Enter or Tab, and the lines again when a line form closes by OK or Cancel.
TEST_F(TimesheetWindow, TheFocusFollowsTheClerksWork)
{
    // Both passes end in Cancel, so employee 7 has no timesheet left in the batch and the second
    // pass isn't met by the question about editing a stored one. The queue is filled again inside
    // the loop because the first ?INSERT of a pass uses up its single entry.
    for (Key leave : {Key::Enter, Key::Tab}) {
        queued = {{1, "8", "160"}};
        ui.on("UpdatePRTimHd")
            .expectFocus("?ENTEREDEMPLOYEE")
            .type("?ENTEREDEMPLOYEE", "7", leave)
            .expectFocus("?LIST")
            .press("?INSERT")                 // saved
            .expectFocus("?LIST")
            .press("?INSERT")                 // the form cancelled: nothing queued
            .expectFocus("?LIST")
            .press("?Cancel");
        EXPECT_EQ(run(InsertRecord), RequestCancelled);
    }
    // On a stored timesheet the employee is already settled, so the focus must start on the lines
    // and not on the employee entry. The header is added directly to the table and then loaded,
    // since a change works on the record in the buffer.
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"});
    load(h.TimesheetID);
    ui.on("UpdatePRTimHd").expectFocus("?LIST").press("?Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
}

// Matching ignores case and inactive employees. "jon" finds only Jones (10), so the form accepts
// him at once; "SMI" finds Smith (8) and Smithers (9), so it shows the first of them but keeps OK
// disabled until the clerk has chosen from the drop list.
TEST_F(TimesheetWindow, EmployeeByStartOfLastName)
{
    hire(8, "Smith", "Bo Smith");
    hire(9, "Smithers", "Cy Smithers");
    hire(10, "Jones", "Di Jones");
    // The last argument 0 makes Jonas inactive. He also starts with "jon" and sorts before Jones,
    // so if inactive employees were counted, the first case would show 11 or stay undecided.
    hire(11, "Jonas", "Ed Jonas", 0);
    struct Case {
        const char* typed;
        UShort employee;
        // Tells the two outcomes apart: "?LOCALEMPLOYEENAME" marks an entry with several matches,
        // for which the check expects OK to be still disabled; the other value marks a single
        // match, with OK enabled.
        const char* focus;
    } cases[] = {{"jon", 10, "?PRTH:EMPLOYEEID"}, {"SMI", 8, "?LOCALEMPLOYEENAME"}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.typed);
        ui.on("UpdatePRTimHd")
            .type("?ENTEREDEMPLOYEE", k.typed)
            .check([&k](Window& w) {
                EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), std::to_string(k.employee));
                EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), std::to_string(k.employee));
                // Several matches leave the choice to the drop list.
                EXPECT_EQ(w.control("?OK").disabled, std::string(k.focus) == "?LOCALEMPLOYEENAME");
            })
            .press("?Cancel");
        EXPECT_EQ(run(InsertRecord), RequestCancelled);
    }
    // The drop list takes the employee the user picks.
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "smi")
        .expectFocus("?LOCALEMPLOYEENAME")
        .choose("?LOCALEMPLOYEENAME", "Cy Smithers")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), "9");
            EXPECT_FALSE(w.control("?OK").disabled);
        })
        .press("?Cancel");
    run(InsertRecord);
    // Accepting an employee in the form must not leave a header behind when the form is cancelled;
    // three cancelled visits have gone before this check.
    EXPECT_TRUE(headers().empty());
}

TEST_F(TimesheetWindow, UnknownEntryOpensThePickerAndNeverMeansTheLastNumber)
{
    // Employee 65532 really exists here, so a form that let an unmatched entry keep that number
    // would show Al Edge. The blank number and name entry checked below rule that out. "70000" is
    // also too large for a 16-bit number and would turn into 4464 if it were simply cut down.
    hire(65532, "Edge", "Al Edge");
    // Above the largest number, and a name nobody has: both go to the picker; a cancelled pick goes back.
    for (const char* typed : {"70000", "Zed"}) {
        SCOPED_TRACE(typed);
        // Set back to zero so that the count of 1 after the run belongs to this entry alone: the
        // picker opens once and doesn't come back after its cancel.
        pickerOpened = 0;
        ui.on("UpdatePRTimHd")
            .type("?ENTEREDEMPLOYEE", typed)
            .check([](Window& w) {
                EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "");
                EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), "");
                EXPECT_TRUE(w.control("?OK").disabled);
            })
            .press("?Cancel");
        run(InsertRecord);
        EXPECT_EQ(pickerOpened, 1);
    }
    // The picker's choice goes through the same checks.
    picked = 7;
    // Nothing is typed here; the lookup button opens the picker directly, and the number it
    // returns must fill in the name just as a typed number does.
    ui.on("UpdatePRTimHd")
        .press("?CALLLOOKUP")
        .check([](Window& w) { EXPECT_EQ(w.control("?LOCALEMPLOYEENAME").value.get(), "Ann Lee"); })
        .press("?Cancel");
    run(InsertRecord);
}

// Four employees each meet one obstacle: inactive, executive, already entered in another batch,
// expired document. Whether the employee was accepted is read from OK, which stays disabled after
// a refusal. The visits all end in Cancel, so no case leaves a timesheet that would change the
// message of a later one.
TEST_F(TimesheetWindow, NewTimesheetRefusesOrWarnsAboutTheEmployee)
{
    hire(20, "Idle", "Ina Idle", 0);
    auto boss = hire(21, "Boss", "Bea Boss");
    boss.Executive = 1;
    s.buffer<PREMP>() = boss;
    put(On<PREMP>(s));
    // The read by employee number makes the stored row of Bea Boss the current one for the put
    // that follows. Both results are asserted because the "Access Denied" case depends on the
    // executive flag being in the table and not just in the buffer.
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    s.buffer<PREMP>().Executive = 1;
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    hire(22, "Mover", "Max Mover");
    // The earlier timesheet lies in batch 2, while the form works in batch 1. That gives a warning
    // the clerk can pass, and only because WARNALREADYENTERED is set on the batch; a timesheet in
    // the same batch leads to the "Confirm Edit" question instead.
    c.add(PRTIMHD{.EmployeeID = 22, .BatchID = "2", .TYPE = "T"});
    batch.WARNALREADYENTERED = 1;
    // One expiry date serves two cases. At the fixture's own date the license counts as expired;
    // once the clock is set to 1/11/25 below, 14 - 11 = 3 gives "expires in 3 days". The question
    // also needs EXPIRATIONWARNINGS on the employee, set just below.
    c.add(EXPIRE{.EMPLOYEEID = 7, .Document = "License", .EXPIREDATE = Date::fromYmd(2025, 1, 14)});
    s.buffer<PREMP>().EmployeeID = 7;
    get(s, PRE::KEYEMPLOYEEID);
    s.buffer<PREMP>().EXPIRATIONWARNINGS = 1;
    put(On<PREMP>(s));

    struct Case {
        const char* typed;
        const char* caption;
        const char* text;
        // Number of the button the scripted clerk presses. On the expired document question 1 is
        // Yes and 2 is No, which is why that case ends refused; on the other three messages 1
        // closes the message.
        int answer;
        bool accepted;
    } cases[] = {
        {"20", "Inactive Employee",
         "This employee has been marked Inactive.  Timesheets cannot be entered for inactive employees.", 1, false},
        {"21", "Access Denied", "User JQ is not authorized to insert timesheets for this executive.", 1, false},
        {"22", "Timesheet Already Entered",
         "A timesheet for Employee (22) Max Mover|has already been entered in batch (2) Week 0.", 1, true},
        {"7", "Expired Document",
         "Ann Lee has a License which has expired.  Are you sure you want to enter this timesheet?", 2, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.typed);
        // The expected message has to be queued before the form runs, because it comes up while
        // the employee entry is being processed, inside run().
        ui.expectMessage(k.caption, k.text, k.answer);
        ui.on("UpdatePRTimHd")
            .type("?ENTEREDEMPLOYEE", k.typed)
            .check([&k](Window& w) { EXPECT_EQ(w.control("?OK").disabled, !k.accepted); })
            .press("?Cancel");
        run(InsertRecord);
    }
    // Three days before expiry the question counts the days; Yes goes on.
    c.clock().set(Date::fromYmd(2025, 1, 11));
    ui.expectMessage("Expired Document",
                     "Ann Lee has a License which expires in 3 days.  Are you sure you want to enter this timesheet?", 1);
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .check([](Window& w) { EXPECT_FALSE(w.control("?OK").disabled); })
        .press("?Cancel");
    run(InsertRecord);
    // The user's executive right, the one the employee form reads too, lets the executive through.
    userRights(s).EXECPR = 1;
    // No message is queued for this visit: with the right granted, employee 21 must be accepted
    // without the "Access Denied" text that the loop above expected for the same entry.
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "21")
        .check([](Window& w) { EXPECT_FALSE(w.control("?OK").disabled); })
        .press("?Cancel");
    run(InsertRecord);
}

// Numbers above the one an unmatched entry stands for belong to real employees: picked, they get a timesheet.
TEST_F(TimesheetWindow, EmployeesNumberedAboveTheUnmatchedNumberGetTimesheets)
{
    // 65533 is the first number above 65532, and 65535 is the largest a UShort holds, so the two
    // ends of the range are covered. The number comes from the picker, and the accepted header and
    // its line must both carry it unchanged.
    for (UShort id : {UShort(65533), UShort(65535)}) {
        SCOPED_TRACE(id);
        hire(id, "Top", "Tia Top");
        picked = id;
        queued = {{1, "8", "160"}};
        ui.on("UpdatePRTimHd")
            .press("?CALLLOOKUP")
            .check([id](Window& w) {
                EXPECT_FALSE(w.control("?OK").disabled);
                EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), std::to_string(id));
            })
            .press("?INSERT")
            .press("?OK");
        EXPECT_EQ(run(InsertRecord), RequestCompleted);
        // The first pass leaves its timesheet stored, so on the second pass there are two headers
        // and two lines; the last one of each is the one to look at.
        EXPECT_EQ(headers().back().EmployeeID, id);
        EXPECT_EQ(lines().back().EMPLOYEEID, id);
    }
}

// The clerk's Yes closes the new timesheet by itself, so the script ends after the typed number
// with no button press. The form reports a cancelled insert and hands employee 7 back in
// DECIMALVARIABLE, from which the caller can go on to the stored timesheet. The single header left
// must be the stored one, not a replacement.
TEST_F(TimesheetWindow, SameBatchAsksToEditTheStoredTimesheet)
{
    auto stored = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    ui.expectMessage("Confirm Edit",
                     "A timesheet for Employee (7) Ann Lee|has already been entered in this batch.|Would you like to "
                     "edit this employee's timesheet?",
                     1);
    ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", "7");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal(7));
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].TimesheetID, stored.TimesheetID);
}

// A line is written as soon as its form closes, so Cancel has something to undo: the line, the
// header and whatever was attached to the timesheet in the meantime. The image added halfway
// through checks that the clean-up reaches other tables too.
TEST_F(TimesheetWindow, CancelledNewTimesheetLeavesNothing)
{
    queued = {{1, "8", "160"}};
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .press("?INSERT")
        .call([this] {
            // The new timesheet's number is known only while the form is open, so it is taken from
            // the header buffer there. The image is tied to the timesheet by the type "PRTimHd"
            // together with this number.
            const auto id = Long(s.buffer<PRTIMHD>().TimesheetID);
            c.add(IMAGES{.Type = "PRTimHd", .NUMERICID = id, .CAPTION = "receipt"});
            EXPECT_EQ(lines().size(), 1u);
        })
        .press("?Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(c.count<IMAGES>(), 0);
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal());
}

// One stored timesheet is changed, viewed and then deleted. It is loaded again before each
// request, because run() acts on the header in the buffer and the form before it may have left
// something else there.
TEST_F(TimesheetWindow, ChangeViewAndDelete)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"});
    c.add(GLMASTER{.Account = "5000", .Description = "Field labor"});
    // The values are chosen for the checks below. The 2 overtime hours make the form open with
    // ?ALLOWOVERTIME ticked, the account gives the list text its description from GLMASTER, and
    // earnings of 80 plus the queued 20 give the gross pay of 100.00.
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .DETAILTYPE = "G/L Account",
                   .GLAccount = "5000", .RegEarnings = Decimal(80), .REGHOURS = Decimal(4), .OVTHOURS = Decimal(2)});
    load(h.TimesheetID);
    queued = {{1, "1", "20"}};
    ui.on("UpdatePRTimHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Timesheet in Batch (1) Week 1");
            EXPECT_TRUE(w.control("?ENTEREDEMPLOYEE").disabled);
            EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "7");
            EXPECT_EQ(shown(w, "?GTOVTHOURS"), "2.00");
            EXPECT_EQ(w.control("?ALLOWOVERTIME").value.get(), "1");
            EXPECT_EQ(w.control("?LIST").rows.at(0).at(0).text, "GL Account 5000 (Field labor)");
        })
        .press("?INSERT")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?GTGROSSPAY"), "100.00"); })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(lines().size(), 2u);
    // A saved change leaves zero here, unlike a saved new timesheet, so the caller can tell the
    // two apart although both return RequestCompleted.
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal());

    load(h.TimesheetID);
    ui.on("UpdatePRTimHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record in Batch (1) Week 1");
            EXPECT_TRUE(w.control("?OK").hidden);
        })
        .press("?Cancel");
    // With OK hidden, a view can be left only by cancelling, so RequestCancelled is its normal
    // result.
    EXPECT_EQ(run(ViewRecord), RequestCancelled);

    load(h.TimesheetID);
    // No window is scripted for this run: the delete is done without showing the form, and the
    // lines must go together with the header.
    EXPECT_EQ(run(DeleteRecord), RequestCompleted);
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines().empty());
}

// A timesheet deleted from the batch takes its own lines and notes; another timesheet's, and a note of
// another kind of row that happens to carry the same number, stay.
TEST_F(TimesheetWindow, DeletingATimesheetTakesItsLinesAndNotes)
{
    hire(8, "Moe", "Bo Moe");
    const auto gone = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    const auto kept = c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .TYPE = "T"});
    // Both timesheets get the same kind of line and note, so nothing but the timesheet number
    // tells them apart. A delete that goes by batch or record type would take the second one's
    // rows as well.
    for (const auto& h : {gone, kept}) {
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .RegEarnings = Decimal(160),
                       .REGHOURS = Decimal(8)});
        // A note belongs to a row through two fields, the file name and the row's number written
        // as text. Both have to match before a note may be deleted.
        c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = std::to_string(h.TimesheetID), .EmployeeID = h.EmployeeID,
                    .HEADING = "Rain delay"});
    }
    // Carries the number of the deleted timesheet but another file name, so a delete that compares
    // ENTITYID alone would remove it and fail the last check.
    c.add(NOTES{.Filename = "JCHeader", .ENTITYID = std::to_string(gone.TimesheetID), .HEADING = "Job note"});
    load(gone.TimesheetID);
    EXPECT_EQ(run(DeleteRecord), RequestCompleted);
    ASSERT_EQ(headers().size(), 1u);
    const auto left = lines();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].TIMESHEETID, Long(kept.TimesheetID));
    std::vector<std::string> notes;
    for (auto& n : walk<NOTES>(s, NOTE::KEYRECORDID))
        notes.push_back(clip(n.Filename.str()) + " " + clip(n.ENTITYID.str()));
    // The walk follows the record number, so the notes appear in the order they were added: the
    // kept timesheet's note first, then the job's. The deleted timesheet's own note, added before
    // both, must be missing.
    EXPECT_EQ(notes, (std::vector<std::string>{"PRTimHd " + std::to_string(kept.TimesheetID),
                                               "JCHeader " + std::to_string(gone.TimesheetID)}));
}

// A clerk killed with a new timesheet open, a line and a note saved on it: the session open all along and a
// new one see none of it, and the next employee's new timesheet has a number of its own and starts empty.
TEST_F(TimesheetWindow, AKilledClerksNewTimesheetLeavesNothingForTheNextOne)
{
    hire(8, "Moe", "Bo Moe");
    queued = {{1, "8", "160"}};
    // The clerk in this block works with a session and script of its own on the same company
    // folder. It is stopped at the moment ready() is called, so the form gets no chance to run its
    // Cancel clean-up, and the unfinished rows have to vanish without it.
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        testing::ScriptedClerk clerk(c.folder(), "JQ");
        Session& x = clerk.s;
        ScriptUi& u = clerk.ui;
        // The period end date is kept per session, so this clerk's new session needs it set before
        // the form opens.
        timesheetModule(x).PERIODENDDATE = Date::fromYmd(2025, 1, 11);
        standIns(x, u);
        u.on("UpdatePRTimHd")
            .type("?ENTEREDEMPLOYEE", "7")
            .press("?INSERT")
            .choose("?CURRENTTAB", "&Notes")
            .press("?INSERTNOTE")
            .check([&](Window& w) {
                // ready() is called only once the note is in the list and the line is in the table
                // as this clerk sees it. If either were missing, the clerk would not be killed at
                // this point and the assertion on killed would stop the test, so the empty tables
                // below can't come from a clerk who had written nothing.
                if (w.control("?NOTELIST").rows.size() == 1 && records<PRTIMDET>(x) == 1)
                    ready();
            });
        // The note form opens from inside the timesheet form, so its script must be in place
        // before run() starts.
        u.on("UpdateNotes").type("?NOTE:HEADING", "Rain delay").press("OK");
        run(InsertRecord, &x, &u);
    });
    ASSERT_TRUE(killed);
    // These counts go through the session that was open during the kill; the block below repeats
    // them through a company opened afterwards, so that neither an old view nor a fresh opening
    // shows leftovers.
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(c.count<NOTES>(), 0);
    {
        TestCompany next(c.folder(), false);
        EXPECT_EQ(next.count<PRTIMHD>(), 0);
        EXPECT_EQ(next.count<PRTIMDET>(), 0);
        EXPECT_EQ(next.count<NOTES>(), 0);
    }
    ULong id = 0;
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "8")
        .check([&](Window& w) {
            // The number is read while the form is open, since the visit ends in Cancel and leaves
            // no header to read it from. It must be above 1: if the number were used again, rows
            // left under it would turn up in the next employee's timesheet.
            id = s.buffer<PRTIMHD>().TimesheetID;
            EXPECT_TRUE(w.control("?LIST").rows.empty());
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "0.00");
        })
        .choose("?CURRENTTAB", "&Notes")
        .check([](Window& w) { EXPECT_TRUE(w.control("?NOTELIST").rows.empty()); })
        .press("?Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_GT(id, 1u) << "the dead clerk's timesheet had number 1";
}

// The company setting PAYRATEDEFAULT must reach the module state when the timesheet form opens: 1
// becomes 'C' and 0 becomes 'J'. The line forms read it from there, so it has to be set on a mere
// view as well, which is the request used here.
TEST_F(TimesheetWindow, TheCompanysPrevailingRateSourceReachesTheLineForms)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    for (Byte setting : {Byte(1), Byte(0)}) {
        Alias<SYSTEMS> sys(s);
        // Clearing the buffer, choosing stored order and taking the next row fetches the first
        // settings row without knowing a key; the put then updates that row.
        clear(sys);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(On<SYSTEMS>(sys)), err::None);
        sys.PAYRATEDEFAULT = setting;
        ASSERT_EQ(put(sys), err::None);
        // A value that neither setting produces. Without it, a form that didn't set the source
        // would still pass on whatever an earlier opening had left.
        timesheetModule(s).prevailingWageSource = '?';
        load(h.TimesheetID);
        char seen = 0;
        // The source is copied out while the window is open, because that is when the line forms
        // would use it.
        ui.on("UpdatePRTimHd").call([&] { seen = timesheetModule(s).prevailingWageSource; }).press("?Cancel");
        run(ViewRecord);
        EXPECT_EQ(seen, setting == 1 ? 'C' : 'J');
    }
}

TEST_F(TimesheetWindow, LineDeleteAsksAndRemovesTheLine)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .RegEarnings = Decimal(80), .REGHOURS = Decimal(4)});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .RegEarnings = Decimal(40), .REGHOURS = Decimal(2)});
    load(h.TimesheetID);
    ui.expectMessage("Confirm Delete", "Are you sure you wish to delete this record?", 2);
    // The answers are used in the order they are queued: the first delete is answered No (2) and
    // must leave both rows, the second Yes (1). Turning the two lines round would break the check
    // after the refused delete.
    ui.expectMessage("Confirm Delete", "Are you sure you wish to delete this record?", 1);
    ui.on("UpdatePRTimHd")
        .pickRow(1)
        .press("?DELETE")
        .check([](Window& w) { EXPECT_EQ(w.control("?LIST").rows.size(), 2u); })
        .pickRow(1)
        .press("?DELETE")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST").rows.size(), 1u);
            // The hours show which line went: 4 + 2 = 6 before, and 2.00 is left only if the
            // picked first row, the 4-hour line, was removed. It also shows that the totals follow
            // a delete at once.
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "2.00");
        })
        .press("?OK");
    run(ChangeRecord);
    EXPECT_EQ(lines().size(), 1u);
}

// A batch that adds lines one after another: Add opens the line form again after each line saved, until
// the clerk cancels one.
TEST_F(TimesheetWindow, ContinuousEntryAddsLinesUntilOneIsCancelled)
{
    // With REINSERT set, a single press of ?INSERT uses up both queued lines, and the third line
    // form finds the queue empty and counts as cancelled, which ends the loop. The hours are then
    // 8 + 2 = 10.
    batch.REINSERT = 1;
    queued = {{1, "8", "160"}, {1, "2", "40"}};
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .press("?INSERT")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST").rows.size(), 2u);
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "10.00");
        })
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(lines().size(), 2u);
    // The flag that reopens the line form must be down again when the timesheet closes, or it
    // would carry over into later work in the same session.
    EXPECT_FALSE(timesheetModule(s).AddAgainFlag);
}

// "&View Standard Deductions" shows the timesheet's employee's deductions, also to a clerk only viewing.
TEST_F(TimesheetWindow, ViewStandardDeductionsShowsTheEmployeesDeductions)
{
    hire(8, "Moe", "Bo Moe");
    c.add(PRDED{.DEDNUMBER = 1, .TYPE = "Flat Amount"});
    c.add(PREMPD{.EmployeeID = 7, .DedNumber = 1, .DEDDESCRIPTION = "Uniform", .RATE = 25});
    // Uses the same deduction number as Ann Lee's row, so a popup that looked up the deduction
    // without the employee would show two rows, or the wrong description.
    c.add(PREMPD{.EmployeeID = 8, .DedNumber = 1, .DEDDESCRIPTION = "Not hers", .RATE = 5});
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    for (int request : {ChangeRecord, ViewRecord}) {
        SCOPED_TRACE(request);
        load(h.TimesheetID);
        // The popup opens from a button inside the timesheet form, so its visit is scripted before
        // that form is run. It is scripted anew in each pass, once for changing and once for
        // viewing.
        ui.on("StDedPopup")
            .check([](Window& w) {
                ASSERT_EQ(w.control("?List").rows.size(), 1u);
                EXPECT_EQ(w.control("?List").rows[0][1].text, "Uniform");
            })
            .press("Close");
        ui.on("UpdatePRTimHd")
            .choose("?CURRENTTAB", "Ded&uctions")
            .call([this] { s.buffer<PREMP>().EmployeeID = 8; })   // the button finds the employee itself
            .press("?STDEDBUTTON")
            .press("?Cancel");
        run(request);
    }
}

// A clerk who may not see pay sees no money totals, the tabs' "Total:" among them.
TEST_F(TimesheetWindow, MoneyTotalsHiddenFromAClerkWhoMayNotSeePay)
{
    Alias<USERFILE> user(s);
    user.USERID = "JQ";
    ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
    // The right is stored on the user's own row and not set in the session, so the form has to
    // find it through the user file.
    user.ViewPayAmounts = 0;
    ASSERT_EQ(put(user), err::None);
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 3, .AMOUNT = Decimal(50)});
    load(h.TimesheetID);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "Other &Pay")
        .check([](Window& w) {
            for (const char* use : {"?TAB:AMOUNT", "?TAB:AMOUNT:PROMPT", "?TAB:REGEARNINGS", "?GTGROSSPAY",
                                    "?GTNONTAX", "?GTDEDUCTIONS", "?DISTRIBUTESALARYSALARY"})
                EXPECT_TRUE(w.control(use).hidden) << use;
            // In the list the amount column stays and its text is masked, while the totals and the
            // salary field checked above are hidden altogether.
            EXPECT_EQ(w.control("?LIST").rows.at(0).at(1).text, "$$$,$$$.$$");
        })
        .press("?Cancel");
    run(ChangeRecord);
}

// Two commission lines on one timesheet each pay one invoice row, tied by TIMDETID. Deleting a
// line must free its own commission for a later timesheet and leave the other paid; going by the
// timesheet number alone would free both.
TEST_F(TimesheetWindow, DeletingACommissionLineReleasesOnlyItsCommissions)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    auto paying = c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 3, .COMMISSION = 1});
    auto otherLine = c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 3, .COMMISSION = 1});
    c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal(50), .TIMHDID = h.TimesheetID,
                 .AMOUNTTOPAY = Decimal(50), .TIMDETID = paying.DetailID});
    c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal(20), .TIMHDID = h.TimesheetID,
                 .AMOUNTTOPAY = Decimal(20), .TIMDETID = otherLine.DetailID});
    load(h.TimesheetID);
    ui.expectMessage("Confirm Delete", "Are you sure you wish to delete this record?", 1);
    ui.on("UpdatePRTimHd").choose("?CURRENTTAB", "Other &Pay").pickRow(1).press("?DELETE").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    ASSERT_EQ(lines().size(), 1u);
    // Which of the two lines stands first in the list isn't assumed. The line that is left is read
    // from the table, and the checks below work for either outcome.
    const ULong kept = lines()[0].DetailID;
    Alias<ARINVC> a(s);
    for (ULong id : {1u, 2u}) {
        a.CommissionID = id;
        ASSERT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
        // A commission may be in just two states: still paying the kept line of this timesheet, or
        // fully released with timesheet, line and amount to pay all zero. A half-released row,
        // such as one with its line cleared but its amount left, fails.
        const bool paysKeptLine = a.TIMDETID == kept && a.TIMHDID == h.TimesheetID;
        EXPECT_TRUE(paysKeptLine || (a.TIMHDID == 0 && a.TIMDETID == 0 && Decimal(a.AMOUNTTOPAY) == Decimal()))
            << id;
    }
    // The loop alone would also accept both commissions being released, so the one that belongs to
    // the kept line is read again and must still point to it.
    a.CommissionID = kept == paying.DetailID ? 1 : 2;
    get(a, ARIC::KEYCOMMISSIONID);
    EXPECT_EQ(a.TIMDETID, kept);
}

// The form has to check for a stored timesheet twice: when the employee is entered and again at
// OK. Here the entry check finds nothing, the other clerk saves in between, and only the check at
// OK can prevent a second header for the same employee and batch.
TEST_F(TimesheetWindow, TwoClerksStartingOneEmployeeGetOneHeader)
{
    Session other;
    ScriptUi otherUi;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    other.setUi(otherUi);
    other.USERID = "JQ";
    timesheetModule(other).PERIODENDDATE = Date::fromYmd(2025, 1, 11);
    standIns(other, otherUi);
    queued = {{1, "8", "160"}};
    // Expected on the first clerk's screen only. The second clerk gets no question, because the
    // first one's timesheet is not saved yet and must not stand in the way.
    ui.expectMessage("Confirm Edit",
                     "A timesheet for Employee (7) Ann Lee|has already been entered in this batch.|Would you like to "
                     "edit this employee's timesheet?",
                     1);
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .press("?INSERT")
        .call([&] {
            // The other clerk starts and saves the same employee while this one is still typing.
            queued = {{1, "6", "120"}};
            // The second clerk's whole visit runs inside a step of the first one's. The queue is
            // shared by both; the first clerk's entry has been used by then, so this refill goes
            // to the second.
            otherUi.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", "7").press("?INSERT").press("?OK");
            EXPECT_EQ(run(InsertRecord, &other, &otherUi), RequestCompleted);
        })
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal(7));
    auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].TIMESHEETID, Long(h[0].TimesheetID));
    // 6 hours are the second clerk's. The first clerk's line of 8 hours, already written before
    // OK, must be gone along with the header that lost.
    EXPECT_EQ(l[0].REGHOURS, Decimal(6));
    other.closeCompany();
}

TEST_F(TimesheetWindow, RefusedOkLeavesTheFilesAsTheyWere)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .RegEarnings = Decimal(100), .REGHOURS = Decimal(5)});
    load(h.TimesheetID);
    // The stored header as a whole is kept for comparison, so a change to any field by the refused
    // save shows up, not just one in the fields this test sets.
    const auto before = toImage(s.buffer<PRTIMHD>());
    // A deduction line whose form left the running totals wrong: the check reads the stored lines.
    queued = {{5, "0", "120"}};
    // The stored lines give 100 - 120 = -20, so the question must come although the script sets
    // the running deduction total to zero before OK. The clerk answers No (2), which keeps the
    // form open for the Cancel that follows.
    ui.expectMessage("Negative Timesheet Warning",
                     "Posting this timesheet may result in a negative total amount.  This would cause tax and fringe "
                     "benefit calculation problems.  Are you sure you want to save this timesheet?",
                     2);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "Ded&uctions")
        .press("?INSERT")
        .call([this] { timesheetModule(s).totals->GTDEDUCTIONS = Decimal(); })
        .press("?OK")
        .press("?Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    load(h.TimesheetID);
    EXPECT_EQ(toImage(s.buffer<PRTIMHD>()), before);
    // The log entry belongs to a completed save, so a refused one must not write it.
    EXPECT_EQ(c.count<USERLOG>(), 0);

    // A new timesheet with no lines is not saved.
    hire(30, "Nix", "Ned Nix");
    ui.expectMessage("Empty Timesheet Warning", "This timesheet cannot be saved with no timesheet detail|line items.");
    ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", "30").press("?OK").press("?Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    // The one header is the changed timesheet from the first half; Ned Nix's refused timesheet has
    // left none.
    EXPECT_EQ(headers().size(), 1u);
}

// Earnings are 100 and the standard deduction is 20 in all cases. Entered deductions of 120 leave
// -20, negative already, so the plain question comes. 90 leave 10, which the standard 20 would
// turn into -10, so the question names the estimate. 70 leave 30, still 10 after the standard 20,
// so the timesheet is saved without a question.
TEST_F(TimesheetWindow, NegativeCheckCountsTheStandardDeductions)
{
    c.add(PRDED{.DEDNUMBER = 1, .TYPE = "Flat Amount"});
    const std::string plain =
        "Posting this timesheet may result in a negative total amount.  This would cause tax and fringe benefit "
        "calculation problems.  Are you sure you want to save this timesheet?";
    const std::string estimated =
        "Once Standard Deductions totalling approximately 20.00 are subtracted from the displayed Gross Pay total, "
        "posting this timesheet may result in a negative total amount.  This would cause tax and fringe benefit "
        "calculation problems.  Are you sure you want to save this timesheet?";
    struct Case {
        const char* deductions;
        const std::string* question;   // null: saved without a question
    } const cases[] = {{"120", &plain}, {"90", &estimated}, {"70", nullptr}};
    UShort id = 40;
    for (const auto& k : cases) {
        // A new employee for each case, numbered 41 to 43, keeps the cases apart: each has one
        // standard deduction and one timesheet of its own.
        hire(++id, "Neg", "Nat Neg");
        c.add(PREMPD{.EmployeeID = id, .DedNumber = 1, .RATE = 20});
        auto h = c.add(PRTIMHD{.EmployeeID = id, .BatchID = "1", .TYPE = "T"});
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .RegEarnings = Decimal(100),
                       .REGHOURS = Decimal(5)});
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 5, .AMOUNT = Decimal(k.deductions)});
        load(h.TimesheetID);
        if (k.question) {
            ui.expectMessage("Negative Timesheet Warning", *k.question, 2);
            ui.on("UpdatePRTimHd").press("?OK").press("?Cancel");
            EXPECT_EQ(run(ChangeRecord), RequestCancelled) << k.deductions;
        } else {
            // No Cancel follows here, because an accepted OK closes the form.
            ui.on("UpdatePRTimHd").press("?OK");
            EXPECT_EQ(run(ChangeRecord), RequestCompleted) << k.deductions;
        }
    }
}

TEST_F(TimesheetWindow, LinesListNamesTheDistributionAndShowsMoney)
{
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    ASSERT_EQ(next(On<SYSTEMS>(s)), err::None);
    s.buffer<SYSTEMS>().CurrencyFormat = 1;
    ASSERT_EQ(put(On<SYSTEMS>(s)), err::None);
    c.add(JCHEADER{.JOBID = "100", .JOBNAME = "Riverside Library Renovation"});
    c.add(JCHEADER{.JOBID = "200", .JOBNAME = "CITY HALL ANNEX BUILDING"});
    c.add(JCHEADER{.JOBID = "300", .JOBNAME = "Short"});
    // Cost codes are looked up together with their job. Only job 100 has one stored, so the lines
    // of the other jobs show their code with an empty description.
    c.add(JCCOST{.JOBID = "100", .COSTCODE = "0100L", .DESCRIPTION = "Framing"});
    c.add(EQHEADER{.EquipmentID = "EX1", .Description = "Excavator"});
    c.add(EQCODE{.CategoryID = "FUEL", .Description = "Fuel and oil"});
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    struct Case {
        PRTIMDET line;
        const char* shown;
    } const cases[] = {
        // A long name is cut at 20 characters, one in capitals at 15.
        {{.DETAILTYPE = "Job", .JobID = "100", .CostCode = "0100L", .ChangeOrder = "CO1"},
         "Job 100 (Riverside Library Re...),  Code 0100L (Framing), ChgOrd CO1"},
        {{.DETAILTYPE = "Job", .JobID = "200", .CostCode = "0200"}, "Job 200 (CITY HALL ANNEX...),  Code 0200 ()"},
        {{.DETAILTYPE = "Job", .JobID = "300", .CostCode = "0300"}, "Job 300 (Short),  Code 0300 ()"},
        {{.DETAILTYPE = "Equipment", .EquipmentID = "EX1", .CostCategory = "FUEL"},
         "Equip. EX1 (Excavator),  Cat. FUEL (Fuel and oil)"},
        // Missing records are shown blank, never told once per row.
        {{.DETAILTYPE = "Job", .JobID = "999", .CostCode = "1"}, "Job 999 (),  Code 1 ()"},
        {{.DETAILTYPE = "G/L Account", .GLAccount = "9999"}, "GL Account 9999 ()"},
    };
    int day = 0;
    // Taken by value, because the test's table is constant and each line still needs its
    // timesheet, type and date before it is added.
    for (auto k : cases) {
        k.line.TIMESHEETID = Long(h.TimesheetID);
        k.line.RecordType = 1;
        // Dates run from January 1 to 6 in table order, so that row i of the list can be compared
        // with case i.
        k.line.Date_ = Date::fromYmd(2025, 1, 1 + day++);
        c.add(k.line);
    }
    // An other-pay line on the same timesheet: it must stay out of the first tab's rows, whose
    // count is checked against the table, and appear on its own tab.
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 3, .DETAILTYPE = "G/L Account",
                   .AMOUNT = Decimal("1234.5")});
    load(h.TimesheetID);
    ui.on("UpdatePRTimHd")
        .check([&cases](Window& w) {
            const auto& rows = w.control("?LIST").rows;
            // Asserted and not just expected, since the loop below uses the row number as an index
            // into the cases.
            ASSERT_EQ(rows.size(), std::size(cases));
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].at(0).text, cases[i].shown);
        })
        .choose("?CURRENTTAB", "Other &Pay")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST").rows.at(0).at(1).text, "1,234.50");
            EXPECT_EQ(shown(w, "?TAB:AMOUNT"), "$1,234.50");   // the company's currency
        })
        .press("?Cancel");
    run(ChangeRecord);
}

// Help is asked for four times and the topics are collected in order. The deductions topic comes
// twice because the &Bi-Weekly tab has none of its own and leaves the last one in force.
TEST_F(TimesheetWindow, HelpFollowsTheTab)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    load(h.TimesheetID);
    ui.on("UpdatePRTimHd")
        .press("?HELP")
        .choose("?CURRENTTAB", "Ded&uctions")
        .press("?HELP")
        .choose("?CURRENTTAB", "&Bi-Weekly")   // keeps the topic shown last
        .press("?HELP")
        .choose("?CURRENTTAB", "Sa&lary")
        .press("?HELP")
        .press("?Cancel");
    run(ChangeRecord);
    const std::string page = "html/PR_Timesheets_By_Employees.htm#";
    EXPECT_EQ(ui.help, (std::vector<std::string>{page + "pr_insert_or_change_a_timesheet_",
                                                 page + "pr_cat_deductions_tab", page + "pr_cat_deductions_tab",
                                                 page + "pr_insert_or_change_a_salary_timesheet"}));
}

TEST_F(TimesheetWindow, ChangedPayPeriodIsStoredAtOnce)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .RegEarnings = Decimal(10), .REGHOURS = Decimal(1)});
    load(h.TimesheetID);
    Date stored;
    // The stored date is read while the form is still open, after the period window has closed.
    // That tells a write made at once from one made when the form ends.
    ui.on("UpdatePRTimHd").press("?CHANGEPERIOD").call([&] { stored = headers().at(0).ENDDATE; }).press("?Cancel");
    ui.on("SetPayPeriod").type("?PERIODENDDATE", "1/18/25").press("?OK");
    run(ChangeRecord);
    EXPECT_EQ(stored, Date::fromYmd(2025, 1, 18));
    EXPECT_EQ(headers().at(0).ENDDATE, Date::fromYmd(2025, 1, 18));   // kept though the form was cancelled

    // The form's own save goes on from the stored period: no "changed by another user".
    timesheetModule(s).PERIODENDDATE = Date::fromYmd(2025, 1, 11);
    load(h.TimesheetID);
    ui.on("UpdatePRTimHd").press("?CHANGEPERIOD").press("?OK");
    // A third date, different from the 11th and the 18th, so the last check can pass only if this
    // visit's change was stored.
    ui.on("SetPayPeriod").type("?PERIODENDDATE", "1/25/25").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(headers().at(0).ENDDATE, Date::fromYmd(2025, 1, 25));
}

// Packages that write salary lines, other-pay lines, or both; "DO NOT Apply" writes none.
struct PayPackageTabs : TimesheetFixture {
    PayPackageTabs()
    {
        // Pay items name this row through PAYTYPE 4, which makes them other pay; an item without a
        // PAYTYPE counts as salary. Package 5 gets only the salary item, package 6 only the tools
        // item, and package 7 is in both loops below and gets both.
        c.add(PROTHER{.RECORDID = 4, .Description = "Tools", .TIMESHEETTYPE = 4});
        c.add(PRPAYPAK{.RECORDID = 5, .Description = "Salary only"});
        c.add(PRPAYPAK{.RECORDID = 6, .Description = "Tools only"});
        c.add(PRPAYPAK{.RECORDID = 7, .Description = "Salary and tools"});
        for (ULong package : {5u, 7u})
            c.add(PRPAYITM{.PAYPAKID = package, .Description = "Base pay"});
        for (ULong package : {6u, 7u})
            c.add(PRPAYITM{.PAYPAKID = package, .Description = "Tool money", .PAYTYPE = 4});
    }
    // What the clerk does in the package window for a result: 0 none, 1 salary, 2 other pay, 3 both.
    void choosePackage(int result, std::function<void(Window&)> first = [](Window&) {})
    {
        // The given check runs first, as soon as the package window opens and before anything is
        // picked, so a test can look at the state the window was called with. The reference lets
        // the remaining steps be added to the same visit.
        auto& visit = ui.on("SelectPayPak").check(std::move(first));
        if (result == 0) {
            visit.press("?DoNotApply");
            return;
        }
        // Indexed by the result number. The empty first name only keeps the numbers in step, as
        // result 0 has returned by then.
        const char* names[] = {"", "Salary only", "Tools only", "Salary and tools"};
        visit.pick(names[result]).press("?Apply").press("?Proceed");
    }
};

// The tab follows the lines that were really written, not the employee's default package. All four
// employees have package 5 as their default, yet applying none leaves the single day tab, tools
// alone lead to the other pay tab, and salary, with or without tools, to the salary tab.
TEST_F(PayPackageTabs, DefaultPayPackageChoosesTheTab)
{
    struct Case {
        int result, tab;
    } const cases[] = {{0, SingleDayTab}, {1, SalaryTab}, {2, OtherPayTab}, {3, SalaryTab}};
    UShort id = 60;
    for (auto k : cases) {
        auto e = hire(++id, "Pak", "Pat Pak");
        s.buffer<PREMP>() = e;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        // A default package on the employee is what brings up the package window as soon as the
        // number is accepted; the script for that window is therefore queued before the form runs.
        s.buffer<PREMP>().DEFAULTPAYPAK = 5;
        ASSERT_EQ(put(On<PREMP>(s)), err::None);
        choosePackage(k.result);
        ui.on("UpdatePRTimHd")
            .type("?ENTEREDEMPLOYEE", std::to_string(id))
            .check([&k](Window& w) { EXPECT_EQ(w.control("?CURRENTTAB").selected, k.tab) << k.result; })
            .press("?Cancel");
        run(InsertRecord);
    }
}

TEST_F(PayPackageTabs, RetrievePayPackageButtonsShowTheTabOfTheLinesWritten)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    // Filled in by the check inside the package window and cleared before each pass, so a 7 proves
    // that this pass's window opened with the timesheet's employee in the buffer.
    UShort seenEmployee = 0;
    // Both kinds written: each button stays on its own tab.
    struct Case {
        const char *tab, *button;
        int result, shows;
    } const cases[] = {{"Sa&lary", "?RETRIEVEPAYPAKSALARY", 0, SalaryTab},
                       {"Sa&lary", "?RETRIEVEPAYPAKSALARY", 2, OtherPayTab},
                       {"Sa&lary", "?RETRIEVEPAYPAKSALARY", 3, SalaryTab},
                       {"Other &Pay", "?RETRIEVEPAYPAKOTHER", 1, SalaryTab},
                       {"Other &Pay", "?RETRIEVEPAYPAKOTHER", 3, OtherPayTab}};
    for (const auto& k : cases) {
        seenEmployee = 0;
        load(h.TimesheetID);
        choosePackage(k.result, [&](Window&) { seenEmployee = s.buffer<PREMP>().EmployeeID; });
        ui.on("UpdatePRTimHd")
            .choose("?CURRENTTAB", k.tab)
            .call([this] { s.buffer<PREMP>() = {}; })   // the button finds the employee itself
            .press(k.button)
            .check([&k](Window& w) { EXPECT_EQ(w.control("?CURRENTTAB").selected, k.shows) << k.button << k.result; })
            .press("?Cancel");
        run(ChangeRecord);
        EXPECT_EQ(seenEmployee, 7);
    }
    // Viewing writes nothing: no button.
    load(h.TimesheetID);
    ui.on("UpdatePRTimHd")
        .check([](Window& w) {
            // find gives null for a control the window doesn't have, so this asks for the buttons
            // to be absent altogether, not merely hidden or disabled.
            EXPECT_EQ(w.find("?RETRIEVEPAYPAKSALARY"), nullptr);
            EXPECT_EQ(w.find("?RETRIEVEPAYPAKOTHER"), nullptr);
        })
        .press("?Cancel");
    run(ViewRecord);
}

} // namespace

} // namespace tespr
