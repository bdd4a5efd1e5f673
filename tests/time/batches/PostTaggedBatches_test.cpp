// Posting the tagged batches: the checks and questions before the hand-off to the posting service, the
// posting mark other clerks see (also between two sessions at once and after a killed one), the January
// reminder, the void period check, and what the service posts with the upkeep after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/ChildProcess.h"
#include "tests/suite/posting/PayFixture.h"
#include "tests/time/batches/PostingFixture.h"
#include "time/batches/PostingChecks.h"
#include "suite/posting/Posting.h"

namespace tespr {

namespace {

// The text a clerk's NETUSER row carries while she posts. It reads "posting Payroll Timesheets",
// and the refusal shown to others puts it after "Right now Jane Q. is".
const std::string marked = postingTimesheetsActivity;

TEST_F(PostingFixture, HandsTheTaggedBatchesOverMarkedAndRunsTheUpkeepWhenPosted)
{
    // Set to 1 beforehand, so the 0 read at the end can only come from the posting.
    IniFile(postingAlertFile(s)).write("Posting Alert", "DEMO", "1");
    c.add(PRBATCH{.BatchID = 2});
    // Batch 1 already has the fixture's own timesheet, so two timesheets are posted in all.
    timesheet(2, 7, Date::fromYmd(2025, 3, 8));
    tag({1, 2});

    PostTaggedBatches(s, window);

    EXPECT_EQ(posted(), 2);
    EXPECT_EQ(unposted(), 0);
    // Each entry was read during a progress report, which shows that the mark was in place while
    // the service worked and not just before or after.
    EXPECT_EQ(activityWhilePosting, (std::vector<std::string>{marked, marked}));
    EXPECT_EQ(postingGlobals(s).BADTYPE, "");
    EXPECT_EQ(payrollGlobals(s).POSTTYPE, 0);
    // The order counts: the lists are refreshed first, then the button that removes the tags is
    // pressed.
    EXPECT_EQ(windowCalls, (std::vector<std::string>{"refreshAll", "press ?DASUNTAGALL"}));
    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_EQ(IniFile(postingAlertFile(s)).getString("Posting Alert", "DEMO"), "0");
    // Nothing is asked or announced here; the next case turns clerkAsked on and gets both the
    // question and the closing message.
    EXPECT_TRUE(ui.messages.empty());
}

// In front of a clerk the posting asks before it starts, once every check has passed, and says when it is
// done; No leaves everything as it was.
TEST_F(PostingFixture, TheClerkIsAskedBeforeAndToldAfter)
{
    c.add(PRBATCH{.BatchID = 2});
    timesheet(2, 7, Date::fromYmd(2025, 3, 8));
    window.clerkAsked = true;
    const std::string question = "The timesheets of batches 1 and 2 will be posted.|Do you wish to post them now?";
    tag({1, 2});
    ui.expectMessage("Post Tagged Batches", question, 2);
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 0);
    EXPECT_TRUE(activityWhilePosting.empty());
    EXPECT_EQ(activityOf(s, "JQ"), "");
    // The tags survive a No, so the second call posts the same batches without tagging them again.
    EXPECT_EQ(postingGlobals(s).TAGQUE, (std::vector<std::uint32_t>{1, 2}));

    ui.expectMessage("Post Tagged Batches", question, 1);
    ui.expectMessage("Posting Complete", "The timesheets of batches 1 and 2 have been posted.");
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 2);
    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_NO_THROW(ui.done());
    // Three messages over the two calls: the question answered No, the question answered Yes, and
    // the closing message.
    ASSERT_EQ(ui.messages.size(), 3u);
    // The preset button is No, so posting takes a deliberate choice.
    EXPECT_EQ(ui.messages[0].defaultButton, 2);
}

// The service refuses a tagged batch with nothing left in it: nothing is posted, the tags stay for another try.
TEST_F(PostingFixture, APostingTheServiceDidNotMakeKeepsTheTagsAndReleasesTheMark)
{
    // The batch gets no timesheet, which is what the service refuses.
    c.add(PRBATCH{.BatchID = 3, .Description = "Posted already"});
    tag({1, 3});
    ui.expectMessage("Payroll Posting Not Completed",
                     "Batch 3 holds nothing to post; it may have been posted already.");
    PostTaggedBatches(s, window);

    EXPECT_EQ(posted(), 0);
    // Batch 1 did have a timesheet to post, yet it stays: one refused batch holds back the whole
    // set of tags.
    EXPECT_EQ(unposted(), 1);
    EXPECT_TRUE(windowCalls.empty());
    EXPECT_EQ(postingGlobals(s).TAGQUE, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_NO_THROW(ui.done());
}

TEST_F(PostingFixture, WithNothingTaggedTheHighlightedBatchIsTaggedAndPosted)
{
    // No tag is set, so the batch is taken from the session's PRBATCH buffer, where the
    // highlighted one sits.
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 1);
    EXPECT_EQ(unposted(), 0);
    EXPECT_TRUE(ui.messages.empty());
}

// Each refusal shows its message and ends the command: the service is never called and no mark is left.
TEST(PostingRefusals, EndTheCommandBeforeTheHandOff)
{
    struct Case {
        const char* name;
        // Runs on a newly built company before the message is scripted. It may change rows, the
        // tags or the highlighted batch.
        std::function<void(PostingCompany&)> setUp;
        const char* caption;
        std::string text;
    };
    const Case cases[] = {
        {"no right to post",
         [](PostingCompany& f) {
             // The row is read before one right is taken away, so that put writes the other fields
             // back as they were; the second right is handled the same way.
             Alias<USERFILE> u(f.s);
             u.USERID = "JQ";
             get(u, USR::KEYUSERID);
             u.PostPayrollTimesheets = 0;
             put(u);
         },
         "Access Denied", "This user is not allowed to post payroll timesheets."},
        {"no right to see wage rates",
         [](PostingCompany& f) {
             Alias<USERFILE> u(f.s);
             u.USERID = "JQ";
             get(u, USR::KEYUSERID);
             u.ViewWageRates = 0;
             put(u);
         },
         "Access Denied",
         "This user is not allowed to view employee rate |information, and therefore is also disallowed |from "
         "posting payroll timesheets."},
        {"an inactive executive is refused before any question names him",
         [](PostingCompany& f) {
             // Inactive and an executive at once, so two checks apply. Only the refusal is
             // scripted, so the inactive question, which would show his name, must not come first.
             f.c.add(PREMP{.EmployeeID = 8, .FullName = "Max Boss", .Status = 0, .Executive = 1});
             f.timesheet(1, 8, Date::fromYmd(2025, 3, 8));
             f.tag({1});
         },
         "Access Denied", "User JQ is not authorized to post executive timesheets."},
        {"a state's payables batch in use, the highlighted batch tagged first",
         [](PostingCompany& f) {
             f.c.add(APBATCH{.BATCHID = 5, .InUse = "KB"});
             // This row ties state CA to payables batch 5, and the line added below brings CA into
             // the posting. That chain leads from the timesheet to clerk KB.
             f.c.add(PRSTATE{.StateID = "CA", .WCVENDORID = 3, .WCBATCH = 5});
             // Finds the fixture's timesheet through the batch key, because the new line needs its
             // id.
             Alias<PRTIMHD> h(f.s);
             h.fileBuffer().prefix = {std::string("1")};
             set(h, PRTH::KEYBATCHID);
             next(h);
             f.c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = 7, .State = "CA"});
         },
         "Unable to Proceed with Posting",
         "The program has detected that user KB is currently|entering or editing Accounts Payable Invoices in AP "
         "|Invoice Batch #5.  Since this payroll posting will possibly|create new A/P Invoices in this batch, "
         "exclusive access |to the batch is necessary before this posting can proceed.|Please try again when "
         "Accounts Payable Invoices are not|being entered in AP Invoice Batch #5."},
        {"a deduction's payables batch in use",
         [](PostingCompany& f) {
             f.c.add(APBATCH{.BATCHID = 6, .InUse = "LM"});
             f.c.add(APBATCH{.BATCHID = 9, .InUse = ""});
             // Batch 9 is free and batch 6 is in use, so the message has to name 6: the matching
             // side is checked even when the deduction's own batch is free.
             f.c.add(PREMPD{.EmployeeID = 7, .VENDORID = 4, .APBATCHID = 9, .MATCHVENDORID = 4, .MATCHAPBATCHID = 6});
             Alias<PRTIMHD> h(f.s);
             h.fileBuffer().prefix = {std::string("1")};
             set(h, PRTH::KEYBATCHID);
             next(h);
             f.c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = 7});
             f.tag({1});
         },
         "Unable to Proceed with Posting",
         "The program has detected that user LM is currently|entering or editing Accounts Payable Invoices in AP "
         "|Invoice Batch #6.  Since this payroll posting will possibly|create new A/P Invoices in this batch, "
         "exclusive access |to the batch is necessary before this posting can proceed.|Please try again when "
         "Accounts Payable Invoices are not|being entered in AP Invoice Batch #6."},
        {"a secure batch of another clerk is not tagged for her",
         [](PostingCompany& f) {
             // Only the highlighted record in the buffer is changed, and no tag is set, so the
             // refusal comes from the attempt to tag this batch.
             f.s.buffer<PRBATCH>().UserID = "KB";
             f.s.buffer<PRBATCH>().Secure = 1;
         },
         "Unable to Tag Batch", "This batch can only be tagged by user KB."},
        {"nothing tagged and no batch highlighted",
         [](PostingCompany& f) { f.s.buffer<PRBATCH>() = PRBATCH{}; },
         "Post Tagged Batches", "No batch is tagged, so there is nothing to post."},
        {"another clerk of the company busy with something else",
         [](PostingCompany& f) {
             f.c.add(USERFILE{.USERID = "LM", .FirstName = "Lou", .LastName = "Marsh"});
             // LM is not posting at all; another kind of work in the same company is enough to
             // hold the posting back. The message takes the first name and an initial, Lou M.
             f.c.add(NETUSER{.UserID = "LM", .CompanyID = "DEMO", .Activity = "entering AP Invoices"});
             f.tag({1});
         },
         "Please Wait ...", "Right now Lou M. is entering AP Invoices.|You may post when they are finished."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PostingCompany f;
        k.setUp(f);
        f.ui.expectMessage(k.caption, k.text);
        // Counted after the setup, because some cases add timesheets of their own.
        const int entries = f.unposted();
        PostTaggedBatches(f.s, f.window);
        EXPECT_EQ(f.posted(), 0);
        EXPECT_EQ(f.unposted(), entries);
        EXPECT_EQ(activityOf(f.s, "JQ"), "");
        EXPECT_NO_THROW(f.ui.done());
    }
}


TEST_F(PostingFixture, RemittanceBatchesInUseDoNotStopAPostingThatCannotWriteThere)
{
    // KB holds payables batch 5, the one both settings below point to. A state's batch in this
    // condition would stop the posting.
    c.add(APBATCH{.BATCHID = 5, .InUse = "KB"});
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.FEDTAXVENDORID = 3;
    sys.FEDTAXBATCH = 5;   // payables invoices are not made at posting
    sys.SSVENDORID = 0;
    sys.SSBATCH = 5;       // no vendor
    put(sys);
    tag({1});
    PostTaggedBatches(s, window);
    // The posting goes through although no message was scripted.
    EXPECT_EQ(posted(), 1);
}

TEST_F(PostingFixture, InactiveTerminatedAndMismatchedEntriesAreQuestioned)
{
    // Status 0 without a termination date brings the inactive question; employee 9 has such a date
    // and brings the terminated one.
    c.add(PREMP{.EmployeeID = 8, .FullName = "Bea Day", .Status = 0});
    c.add(PREMP{.EmployeeID = 9, .FullName = "Cy Gone", .Status = 0, .TerminationDate = Date::fromYmd(2025, 1, 5)});
    c.add(PRBATCH{.BatchID = 2});
    timesheet(1, 8, Date::fromYmd(2025, 3, 15));    // batch 1 mixes period ends
    timesheet(2, 9, Date::fromYmd(2025, 3, 8));
    timesheet(2, 7, Date::fromYmd(2025, 3, 15));    // and so does batch 2, named in the question
    tag({1, 2});

    const std::string inactive = "This posting includes a timesheet for employee 8 (Bea Day)|who has been marked as "
                                 "Inactive.|Do you wish to continue with this timesheet posting?";
    const std::string terminated = "This posting includes a timesheet for employee 9 (Cy Gone)|who was terminated on "
                                   "January 5, 2025.|Do you wish to continue with this timesheet posting?";
    // No to a question ends the command.
    ui.expectMessage("Inactive Employee Found", inactive, 1);
    // The first question is answered Yes and this one No, which shows that a Yes does not settle
    // the questions that follow.
    ui.expectMessage("Terminated Employee Found", terminated, 2);
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 0);
    EXPECT_EQ(ui.messages.at(0).defaultButton, 2);

    // Both questions come again on the second call; the Yes given before is not remembered.
    ui.expectMessage("Inactive Employee Found", inactive, 1);
    ui.expectMessage("Terminated Employee Found", terminated, 1);
    // Both batches mix their period ends, but a single question is scripted, and it names batch 2.
    ui.expectMessage("Confirm Period End Date Mismatch",
                     "Tessaro has found that batch 2 contains |timesheets with different pay period ending dates.  "
                     "|Are you sure you want to proceed with the posting?",
                     1);
    PostTaggedBatches(s, window);
    // Four timesheets: the fixture's and employee 8's in batch 1, employees 9 and 7 in batch 2.
    EXPECT_EQ(posted(), 4);
    EXPECT_EQ(unposted(), 0);
    EXPECT_NO_THROW(ui.done());
}

TEST_F(PostingFixture, UnpaidCommissionsAreListedByNameAndMayStopThePosting)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    // The reminder is a company setting, so it is switched on in the SYSTEMS record first.
    sys.WARNUNPAIDCOMMISSION = 1;
    put(sys);
    Alias<PREMP> ann(s);
    ann.EmployeeID = 7;
    get(ann, PRE::KEYEMPLOYEEID);
    // Employee 7 comes from the fixture; the last name is set because the list is sorted by it.
    ann.LastName = "Lee";
    put(ann);
    hire(8, "Bob Adams", 1, "Adams");
    hire(9, "Cal Zed", 1, "Zed");
    timesheet(1, 8, Date::fromYmd(2025, 3, 8));
    timesheet(1, 9, Date::fromYmd(2025, 3, 8));
    // Only unpaid amounts count. Employee 7 has 100 open and 50 paid, so 100.00 is shown; employee
    // 8 has 20.50 open and 10 already on a timesheet, so 20.50; employee 9 has nothing open and is
    // left out.
    c.add(ARINVC{.EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal(100)});
    c.add(ARINVC{.EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal(50), .Paid = 1});
    c.add(ARINVC{.EMPLOYEEID = 8, .COMMISSIONAMOUNT = Decimal(std::string_view("20.50"))});
    c.add(ARINVC{.EMPLOYEEID = 8, .COMMISSIONAMOUNT = Decimal(10), .TIMHDID = 5});   // paid by a timesheet
    c.add(ARINVC{.EMPLOYEEID = 9, .COMMISSIONAMOUNT = Decimal(30), .Paid = 1});
    tag({1});

    // Adams stands before Lee, although Lee has the lower number and the earlier invoice.
    ui.expectMessage("Unpaid Commission Reminder",
                     "The following employees have unpaid commissions in the|indicated amounts:||(8) Bob Adams: 20.50|"
                     "(7) Ann Lee: 100.00||You may cancel this posting and add these commissions at|this time if "
                     "you choose.",
                     2);
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 0);

    // From the job lists, the employees on the batch's job lines count, in the order found.
    window.entryTab = [] { return EntryTab::Job; };
    const auto job = c.add(PRTIMHDJ{.JobID = "J-1", .BATCHID = "1"});
    // Both lines hang on the fixture's one timesheet, so the employees are taken from the lines
    // and not from the header. Employee 7's line is added first, which puts Lee ahead of Adams
    // this time.
    c.add(PRTIMDET{.TIMESHEETID = Long(entry.TimesheetID), .JOBTIMESHEETID = job.JOBTIMESHEETID, .EMPLOYEEID = 7});
    c.add(PRTIMDET{.TIMESHEETID = Long(entry.TimesheetID), .JOBTIMESHEETID = job.JOBTIMESHEETID, .EMPLOYEEID = 8});
    ui.expectMessage("Unpaid Commission Reminder",
                     "The following employees have unpaid commissions in the|indicated amounts:||(7) Ann Lee: 100.00|"
                     "(8) Bob Adams: 20.50||You may cancel this posting and add these commissions at|this time if "
                     "you choose.",
                     1);
    PostTaggedBatches(s, window);
    // Employees 7, 8 and 9 each have one timesheet in batch 1.
    EXPECT_EQ(posted(), 3);
    EXPECT_NO_THROW(ui.done());
}

TEST_F(PostingFixture, OwnRowAndOtherCompaniesNeverBlock)
{
    Alias<NETUSER> own(s);
    own.UserID = "JQ";
    own.CompanyID = "DEMO";
    get(own, NET::KEYUSERCOMPANY);
    // The clerk's own row already carries the mark, as if left from an earlier posting, and must
    // not count as another clerk's.
    own.Activity = marked;
    put(own);
    c.add(USERFILE{.USERID = "KB", .FirstName = "Kim", .LastName = "Bell"});
    // The same activity under company OTHER. KB would hold up the posting if the company were not
    // compared.
    c.add(NETUSER{.UserID = "KB", .CompanyID = "OTHER", .Activity = "posting Payroll Timesheets"});
    tag({1});
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 1);
    EXPECT_EQ(activityWhilePosting, std::vector<std::string>{marked});
    // The other company's row keeps its text, so releasing the mark clears no more than it should.
    EXPECT_EQ(activityOf(s, "KB", "OTHER"), marked);
}

// A second clerk of the company on the same files, in this process.
struct SecondClerk {
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
    BatchWindowLink window;
    std::vector<std::string> activityWhilePosting;
    // Opens the first clerk's folder, so both sessions work on the same files, while the session,
    // the window script and the tags are her own. The callback below captures this object, so it
    // must stay where it was built.
    explicit SecondClerk(TestCompany& first) : company(first.folder(), false)
    {
        s.setUi(ui);
        s.USERID = "KB";
        s.COMPANYID = "DEMO";
        s.currentFolder = first.folder();
        suiteSettings(s).INIPATH = first.folder().string();
        // A day in March, so the January reminder stays out of these cases.
        company.clock().set(Date::fromYmd(2025, 3, 14));
        // She has batch 2 tagged from the start. A case in which she gets to post must add that
        // batch and a timesheet in it.
        postingGlobals(s).TAGQUE = {2};
        postingGlobals(s).progress = [this](int, bool kept) {
            if (!kept)
                activityWhilePosting.push_back(activityOf(s, "KB"));
        };
    }
};

void addClerk(TestCompany& c, const char* user, const char* first, const char* last)
{
    // Both rights are granted, since lacking either one ends the posting with Access Denied.
    c.add(USERFILE{.USERID = user, .FirstName = first, .LastName = last, .ViewWageRates = 1,
                   .PostPayrollTimesheets = 1});
    // This row is where the clerk's activity is stored; without it she is told that it could not
    // be saved.
    c.add(NETUSER{.UserID = user, .CompanyID = "DEMO"});
}

// The second clerk tries while the first clerk holds the mark and is asked about a backup, just before her
// posting (the service's own progress report comes from inside its writing, where nobody could get a word in).
TEST_F(PostingFixture, ASecondClerkIsRefusedWhileTheFirstPostsAndMayPostAfter)
{
    addClerk(c, "KB", "Kim", "Bell");
    Alias<USERFILE> jane(s);
    jane.USERID = "JQ";
    ASSERT_EQ(get(jane, USR::KEYUSERID), err::None);
    // Switches on the backup question, which gives the second clerk a moment when the mark is held
    // but nothing is being written yet.
    jane.BackupBeforePosting = 1;
    ASSERT_EQ(put(jane), err::None);
    c.add(PRBATCH{.BatchID = 2});
    timesheet(2, 7, Date::fromYmd(2025, 3, 8));
    SecondClerk kim(c);
    tag({1});
    int tries = 0;
    // Runs the second clerk's whole attempt inside the first clerk's question, on the same thread,
    // so the order of events is fixed and no timing is involved.
    ui.atNextQuestion = [&] {
        ++tries;
        // Read through the second clerk's session, which shows that the mark reaches her through
        // the shared files.
        EXPECT_EQ(activityOf(kim.s, "JQ"), marked);
        kim.ui.expectMessage("Please Wait ...",
                             "Right now Jane Q. is posting Payroll Timesheets.|You may post when they are finished.");
        PostTaggedBatches(kim.s, kim.window);
    };
    // Answer 2 declines the backup, and the posting goes on.
    ui.expectMessage("Backup Before Posting", "Would you like to back up the payroll and ledger files before posting?",
                     2);
    PostTaggedBatches(s, window);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(posted(), 1);
    // Her attempt ended before the service reported any progress.
    EXPECT_TRUE(kim.activityWhilePosting.empty());
    EXPECT_NO_THROW(ui.done());
    EXPECT_NO_THROW(kim.ui.done());

    // Nothing is tagged anew: the refusal left her tag on batch 2.
    PostTaggedBatches(kim.s, kim.window);
    EXPECT_EQ(posted(), 2);
    EXPECT_EQ(unposted(), 0);
    EXPECT_EQ(kim.activityWhilePosting, std::vector<std::string>{marked});
}

// A clerk without her row is told and still posts, and still no other clerk can post meanwhile: the second
// clerk tries while the first is being told.
TEST_F(PostingFixture, AClerkWithoutHerRowIsToldAndStillHoldsTheMark)
{
    addClerk(c, "KB", "Kim", "Bell");
    SecondClerk kim(c);
    Alias<NETUSER> own(s);
    own.UserID = "JQ";
    own.CompanyID = "DEMO";
    ASSERT_EQ(get(own, NET::KEYUSERCOMPANY), err::None);
    // With the row gone there is nowhere to write the activity text.
    ASSERT_EQ(del(own), err::None);
    tag({1});
    const std::string text = err::text(err::RecordNotFound) + " Saving NetUser";
    // The same text is due twice within one posting, so it is scripted twice; the second clerk
    // makes her attempt during the first.
    ui.expectMessage("", text);
    ui.expectMessage("", text);
    int tries = 0;
    ui.atNextQuestion = [&] {
        ++tries;
        // Without the row there is no clerk to name, so the message says "another user". That she
        // is refused all the same shows that the hold does not depend on the row.
        kim.ui.expectMessage("Please Wait ...",
                             "Right now another user is posting Payroll Timesheets.|You may post when they are "
                             "finished.");
        PostTaggedBatches(kim.s, kim.window);
    };
    PostTaggedBatches(s, window);
    // The hook fires once, although two messages are shown.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(posted(), 1);
    EXPECT_TRUE(kim.activityWhilePosting.empty());
    EXPECT_NO_THROW(ui.done());
    EXPECT_NO_THROW(kim.ui.done());
}

// Two clerks marking at the same moment, again and again: exactly one of them gets through each time.
TEST_F(PostingFixture, TwoClerksMarkingAtOnceNeverBothGetThrough)
{
    addClerk(c, "KB", "Kim", "Bell");
    SecondClerk kim(c);
    constexpr int rounds = 20;
    // Counts two arrivals, one for each clerk. Both must pass both waits in every round, or the
    // other would wait for ever.
    std::barrier start(2);
    std::atomic<int> through[rounds] = {};
    std::atomic<int> refused[rounds] = {};
    auto clerk = [&](Session& x) {
        for (int r = 0; r < rounds; ++r) {
            // Lines the two up, so that both calls to markPosting start as close together as
            // possible.
            start.arrive_and_wait();
            const PostingMark m = markPosting(x, postingTimesheetsActivity);
            (m.busy || !m.started ? refused : through)[r]++;
            // Keeps the winner from releasing until the other has tried as well. Without this wait
            // the loser could come after the release and get through too, making two in one round.
            start.arrive_and_wait();
            // Only the clerk who holds the mark releases it. She does so before arriving for the
            // next round, so each round starts with no mark.
            if (!m.busy && m.started)
                releasePosting(x);
        }
    };
    // Each thread works with its own session; only the counters and the barrier are shared.
    std::thread other([&] { clerk(kim.s); });
    clerk(s);
    // The counters are read after the join, when both clerks have finished all their rounds.
    other.join();
    for (int r = 0; r < rounds; ++r) {
        EXPECT_EQ(through[r], 1) << "round " << r;
        EXPECT_EQ(refused[r], 1) << "round " << r;
    }
}

// Killed in the middle of its posting: its half posting is undone and its mark blocks nobody.
TEST_F(PostingFixture, TheMarkOfAKilledClerkDoesNotBlockTheNext)
{
    addClerk(c, "KB", "Kim", "Bell");
    c.add(PRBATCH{.BatchID = 2});
    timesheet(2, 7, Date::fromYmd(2025, 3, 8));
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        // Built inside the function that gets killed, so her session ends with it and nothing of
        // hers is tidied up.
        SecondClerk kim(c);
        // Signals from the progress report, so the kill arrives while the service is in the middle
        // of writing batch 2.
        postingGlobals(kim.s).progress = [&](int, bool) { ready(); };
        PostTaggedBatches(kim.s, kim.window);
    });
    ASSERT_TRUE(killed);
    // The text is still in her row, since nothing ran to clear it. The next posting must see that
    // nobody stands behind it.
    EXPECT_EQ(activityOf(s, "KB"), marked);

    tag({1});
    PostTaggedBatches(s, window);
    EXPECT_EQ(posted(), 1);       // batch 1 only: what the killed clerk wrote of batch 2 is gone
    EXPECT_EQ(unposted(), 1);     // batch 2's timesheet is still there
    // The posting that follows also clears the dead clerk's text.
    EXPECT_EQ(activityOf(s, "KB"), "");
}

TEST(PostingInJanuary, RemindsOfTheFederalValuesFromFilesFetchedIntoAPrivateFolder)
{
    struct Case {
        const char* name;
        int month;
        std::map<std::string, std::string> files;
        // How many downloads are to be tried. With nothing on the server the first one fails and
        // it stays at 1; once zlink.zw is there, FedTax.ini is asked for as well, which makes 2.
        int downloads;
        bool reminded;
    };
    // Effective dates are written as day numbers. With the clock on the 14th, January 1 is already
    // in effect and February 1 is not.
    const std::string past = std::to_string(Date::fromYmd(2025, 1, 1).dayNumber());
    const std::string future = std::to_string(Date::fromYmd(2025, 2, 1).dayNumber());
    auto fedTax = [](const std::string& effective, const char* limit) {
        return "[Federal Taxes]\r\nEffective Date Code=" + effective + "\r\nSocial Security Wage Limit=" + limit + "\r\n";
    };
    const Case cases[] = {
        {"not January", 3, {{"zlink.zw", "x"}, {"FedTax.ini", fedTax(past, "176100")}}, 0, false},
        {"server unreachable", 1, {}, 1, false},
        {"values file missing", 1, {{"zlink.zw", "x"}}, 2, false},
        {"same wage limit", 1, {{"zlink.zw", "x"}, {"FedTax.ini", fedTax(past, "168600")}}, 2, false},
        {"effective later", 1, {{"zlink.zw", "x"}, {"FedTax.ini", fedTax(future, "176100")}}, 2, false},
        {"new wage limit in effect", 1, {{"zlink.zw", "x"}, {"FedTax.ini", fedTax(past, "176100")}}, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PostingCompany f;
        f.c.clock().set(Date::fromYmd(2025, k.month, 14));
        Alias<SYSTEMS> sys(f.s);
        set(sys.fileBuffer(), -1);
        next(sys);
        // The company's limit is 168600. A file with the same figure gives no reminder, while
        // 176100 does once its date has come.
        sys.SSLIMIT = 168600;
        put(sys);
        auto http = std::make_shared<FakeHttp>();
        http->files = k.files;
        f.s.setHttp(http);
        f.s.slot<FederalUpdateSettings>().server = "http://updates.test";
        // A file of the same name in the company folder; a download written there would overwrite
        // it, and the clean-up would delete it.
        std::ofstream(f.c.folder() / "zlink.zw") << "the clerk's own";
        // One scripted call for each download the case expects.
        for (int i = 0; i < k.downloads; ++i)
            f.ui.on("DownloadUrlToFile");
        if (k.reminded)
            f.ui.expectMessage("Federal Tax Withholding Table Reminder",
                               "Have you updated your Federal Tax Withholding Tables |for the 2025 tax year? |If you "
                               "have not, please go to Setup > Accounting Options >|Payroll Options > Federal Taxes "
                               "and click the 'Automatic|Update button. |You should also check to make sure your "
                               "state tax tables|are current.",
                               2);
        f.tag({1});
        PostTaggedBatches(f.s, f.window);

        // The reminder is answered with button 2, which stops the posting; in the other cases it
        // runs without a question.
        EXPECT_EQ(f.posted(), k.reminded ? 0 : 1);
        EXPECT_EQ(int(http->asked.size()), k.downloads);
        for (auto& target : http->targets) {
            // Each download goes into a folder of its own directly under the process's temporary
            // folder, and the next check shows that this folder is gone afterwards.
            EXPECT_EQ(target.parent_path().parent_path(), processTempFolder());
            EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
        }
        EXPECT_TRUE(std::filesystem::exists(f.c.folder() / "zlink.zw"));
        EXPECT_NO_THROW(f.ui.done());
    }
}

TEST(CheckVoidPeriods, MarksAVoidReachingIntoAClosedPeriod)
{
    struct Case {
        const char* name;
        const char* type;
        const char* voidType;
        // The periods in which the voided transaction was posted and paid. Type S goes by the
        // posted period alone: 1 and 2 give "!", 2 and 1 give nothing. Type V is marked if either
        // is closed, but with void type C a closed posted period does not count.
        UShort posted, paid;
        const char* badType;
    };
    // Period 1 is closed, 2 open, 3 has no row (open).
    const Case cases[] = {
        {"voided timesheet posted in a closed period", "S", "", 1, 2, "!"},
        {"voided timesheet posted in an open period", "S", "", 2, 1, ""},
        {"voided check paid in a closed period", "V", "", 2, 1, "!"},
        {"voided check posted in a closed period", "V", "", 1, 3, "!"},
        {"the check only, posted in a closed period", "V", "C", 1, 3, ""},
        {"voided check all open", "V", "", 2, 3, ""},
        {"a timesheet is not examined", "T", "", 1, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PostingCompany f;
        f.c.add(GLFISCAL{.FiscalPeriod = 1, .Status = "C"});
        f.c.add(GLFISCAL{.FiscalPeriod = 2, .Status = "O"});
        f.c.add(PRTRANS{.TransID = 41, .EmployeeID = 7, .FPPosted = k.posted, .FPPaid = k.paid, .CheckNo = "1001"});
        // VoidTransID 41 leads to the transaction just added, whose periods are the ones examined.
        f.c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .CheckNo = "1001", .TYPE = k.type, .VOIDTYPE = k.voidType,
                        .VoidTransID = 41});
        f.tag({1});
        // Starts from a value that is neither result, so an empty BADTYPE shows that it was
        // cleared and not merely left alone.
        postingGlobals(f.s).BADTYPE = "x";
        CheckVoidPeriods(f.s);
        EXPECT_EQ(postingGlobals(f.s).BADTYPE, k.badType);
    }
}

// A company of the posting service's own tests, with clerk JQ at work in it.
void seedForRealPosting(TestCompany& c, ScriptUi& ui, int employees)
{
    testing::seedWeek(c, employees, 3);
    Session& s = c.session();
    // A date in February, so the January reminder and its downloads do not come into these cases.
    c.clock().set(Date::fromYmd(2026, 2, 2));
    s.setUi(ui);
    s.USERID = "JQ";
    s.COMPANYID = "DEMO";
    s.currentFolder = c.folder();
    suiteSettings(s).INIPATH = c.folder().string();
    addClerk(c, "JQ", "Jane", "Quill");
}

// The hand-off to the posting service itself, and the upkeep after it on what it left.
TEST(PostingForReal, PostsTheTaggedBatchAndBringsTheJobUpToDate)
{
    TestCompany c;
    ScriptUi ui;
    seedForRealPosting(c, ui, 2);
    Session& s = c.session();
    // An older date, so the change to January 10 at the end is visible.
    c.add(JCHEADER{.JOBID = "J-100", .LASTPAYROLLDATE = Date::fromYmd(2025, 12, 1)});
    c.add(PRTIMHDJ{.JobID = "J-100", .BATCHID = "1", .ENDDATE = Date::fromYmd(2026, 1, 10)});
    // Same job and same period end but batch 9, so only the batch can save it from the clean-up.
    const auto elsewhere = c.add(PRTIMHDJ{.JobID = "J-100", .BATCHID = "9", .ENDDATE = Date::fromYmd(2026, 1, 10)});
    // No tag is set; the posting takes the batch from this buffer.
    s.buffer<PRBATCH>().BatchID = 1;
    std::vector<std::string> calls;
    BatchWindowLink window{[&] { calls.push_back("refreshAll"); }, {},
                           [&](const std::string& use) { calls.push_back("press " + use); }};

    PostTaggedBatches(s, window);

    // Two employees with one timesheet each give two transactions, and their headers are removed.
    EXPECT_EQ(c.count<PRTRANS>(), 2);
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"refreshAll", "press ?DASUNTAGALL"}));
    Alias<JCHEADER> job(s);
    job.JOBID = "J-100";
    ASSERT_EQ(get(job, JCH::KEYJOBID), err::None);
    EXPECT_EQ(job.LASTPAYROLLDATE, Date::fromYmd(2026, 1, 10));
    // The job header the posted lines left is gone; another batch's stays.
    ASSERT_EQ(c.count<PRTIMHDJ>(), 1);
    // Just one row is left, so the first one read in file order is the one to compare.
    Alias<PRTIMHDJ> left(s);
    set(left.fileBuffer(), -1);
    next(left);
    EXPECT_EQ(left.JOBTIMESHEETID, elsewhere.JOBTIMESHEETID);
    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_TRUE(ui.messages.empty());
}

// A repeating batch moves on after each posting, so that the service posts it again for the next week.
TEST(PostingForReal, ARepeatingBatchPostsWeekAfterWeek)
{
    TestCompany c;
    ScriptUi ui;
    seedForRealPosting(c, ui, 1);
    Session& s = c.session();
    Alias<PRBATCH> b(s);
    b.BatchID = 1;
    ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
    b.REPEATING = 1;
    b.FREQUENCY = 7;
    ASSERT_EQ(put(b), err::None);
    // Tagged once for both calls below.
    postingGlobals(s).TAGQUE = {1};
    BatchWindowLink window;

    PostTaggedBatches(s, window);
    PostTaggedBatches(s, window);

    EXPECT_TRUE(ui.messages.empty());
    // One employee posted in two weeks makes two transactions.
    EXPECT_EQ(c.count<PRTRANS>(), 2);
    Alias<PRTIMHD> h(s);
    // The header is still there under its first id: a repeating batch keeps its timesheet and
    // moves the date, where an ordinary one loses it.
    h.TimesheetID = 1;
    ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
    // The seeded week ends on January 10; two postings at a frequency of 7 days bring it to the
    // 17th and then the 24th.
    EXPECT_EQ(h.ENDDATE, Date::fromYmd(2026, 1, 24));
}

} // namespace
} // namespace tespr
