// Print Check through the paper prompts and the paycheck printing, to a printer that keeps the jobs: the
// refusals, the print count and its questions, the posting log row, the next check number only ever forward
// (also with two clerks), and a printed new check that Cancel no longer removes.
#include "tests/time/handchecks/HandCheckFixture.h"

#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/POSTLOG.h"

namespace tespr {

namespace {

using InstantCheck = HandCheckFixture;

// Prints handwritten checks through the form's Print button and follows what each print leaves
// behind: the jobs at the recording printer, the count on the header, a posting log row and the
// next check number of account 1000. A test loads a stored check or queues a new one, queues the
// answers to the questions and the paper windows, and then runs the form, which plays them in
// turn. For two clerks a second session opens the same company folder, and its whole form runs
// from a call step inside the first clerk's script. That fixes who prints first without needing
// threads.
const char* firstPrint = "This will print a check for the net amount shown on |the screen.  Before printing the check, "
                         "make sure all |information on the screen is correct.||Are you sure you wish to print the "
                         "check now?";
// The count is passed as the word the message uses, such as "once" after one earlier print.
std::string reprint(const char* times)
{
    return std::string("This check has already been generated ") + times +
           ".  |If you choose to reprint this check, be sure |to void the existing check.  Are you sure you |wish to "
           "reprint the check?";
}
// The answer number decides what is printed: 1 or 2 give that many copies, and 4 gives the
// alignment test in place of the check.
const char* copies = "How many copies of the check would you like to print?";
// The number offered is the printed one plus one, so check 1234 asks about 1235.
std::string remember(const char* next)
{
    return std::string("Do you want the system to remember that ") + next +
           " is the|next available check number for account 1000?";
}

// Reads the account row afresh through an alias, so it also sees a number stored by another
// session.
Decimal nextCheckNo(Session& s)
{
    Alias<GLMASTER> g(s);
    g.Account = "1000";
    EXPECT_EQ(get(g, GLM::KEYACCOUNT), err::None);
    return g.NextCheckNo.value();
}

TEST_F(InstantCheck, PrintCountsLogsAndOffersTheNextNumber)
{
    c.add(CONTROL{.Installation = "Main Office"});
    c.add(NETUSER{});
    const ULong id = storedCheck("1250.50");
    // The check has to be current in the session before run(ChangeRecord), which opens the form on
    // it.
    load(id);
    ui.expectMessage("Print Check?", firstPrint, 1);
    ui.expectMessage("Indicate Number of Copies", copies, 2);
    // One print takes two of these windows, check stock before the jobs and plain paper after
    // them, however many copies are made.
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.expectMessage("Remember Check Number?", remember("1235"), 1);
    // The second press of Print finds a count of 1, so this question replaces the first-print one.
    ui.expectMessage("Re-Print Check?", reprint("once"), 1);
    ui.expectMessage("Indicate Number of Copies", copies, 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.expectMessage("Remember Check Number?", remember("1235"), 1);
    ui.on("UpdatePRHCheckHd").press("?PRINT").press("?PRINT").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);

    // Counts presses of Print and not copies: 2, although three pages came out.
    EXPECT_EQ(headers()[0].TimesPrinted, 2);
    EXPECT_EQ(nextCheckNo(s), Decimal(1235));
    // The session values used while printing must be back at their empty state, so that they do
    // not reach into later work.
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal());
    EXPECT_EQ(s.GLOBALREPORTLIMIT, "0");
    // Two copies, then one, each a page of this check between the two paper changes.
    ASSERT_EQ(printer->jobs.size(), 3u);
    for (std::size_t job = 0; job < printer->jobs.size(); ++job) {
        SCOPED_TRACE(job);
        EXPECT_EQ(printer->jobs[job].pages.size(), 1u);
        for (const char* text : {"Ann M. Lee", "01234", "$1,250.50", "01/11/2025"})
            EXPECT_TRUE(jobShows(job, text)) << text;
    }
    const std::vector<std::string> captions = {"Switch to Check Stock!", "Switch to Plain Paper!", "Switch to Check Stock!",
                                               "Switch to Plain Paper!"};
    std::vector<std::string> shownCaptions;
    // ui.windows also holds the check form itself, so the paper windows are picked out by
    // procedure.
    for (auto& w : ui.windows)
        if (w.procedure == "SwapPaperWindow")
            shownCaptions.push_back(w.caption);
    EXPECT_EQ(shownCaptions, captions);
    // Both copies of the first print go out between a single pair of paper changes.
    EXPECT_EQ(printSteps(), (std::vector<std::string>{"SwapPaperWindowC", "job", "job", "SwapPaperWindowP",
                                                      "SwapPaperWindowC", "job", "SwapPaperWindowP"}));
    std::vector<POSTLOG> log;
    for (auto& r : walk<POSTLOG>(s, PLG::KEYLOGID))
        log.push_back(r);
    // One row for each print, not for each copy: two rows against three jobs.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Kind, "C");
    EXPECT_EQ(log[0].Text.str(),
              "InstantCheck(PR)  Amount: 1,250.50  Payee: (7)Ann M. Lee  Check No: 1234  Check Date: 1/13/25");
    EXPECT_EQ(log[0].UserID, "JQ");
    EXPECT_EQ(log[0].Installation, "Main Office");
    EXPECT_EQ(log[0].UsersOnline, 1);
    EXPECT_EQ(log[0].Date_, Date::fromYmd(2025, 1, 13));
}

// Stored with 100 in distributions and no check number. With a net of 90 both things are wrong,
// yet the totals message alone appears, so the totals are tested before the number.
TEST_F(InstantCheck, RefusalsPrintNothing)
{
    const ULong id = storedCheck("100", "");
    struct Case {
        const char* net;
        const char* caption;
        const char* text;
    } cases[] = {{"90", "Entry Error!", "The Total Gross Pay figure must match the |Total of all Pay Distributions."},
                 {"100", "Cannot Print Check", "Please enter a Check Number."}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.caption);
        // Loaded again for each case because the form ran on this record; Cancel has dropped the
        // net typed before, so each case starts from the stored check.
        load(id);
        ui.expectMessage(k.caption, k.text);
        ui.on("UpdatePRHCheckHd").type("?PRTH:NETPAY", k.net).press("?PRINT").press("?Cancel");
        run(ChangeRecord);
    }
    // Alignment prints the test only.
    load(id);
    ui.expectMessage("Print Check?", firstPrint, 1);
    ui.expectMessage("Indicate Number of Copies", copies, 4);
    // Leaving the check stock window with CANCEL does not hold back the alignment test: the steps
    // expected below still show its job and the second window.
    ui.on("SwapPaperWindow").press("?CANCEL");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("UpdatePRHCheckHd").type("?PRTH:CHECKNO", "88").press("?PRINT").press("?Cancel");
    run(ChangeRecord);
    // The alignment test is no check, so it neither raises the count nor writes a log row, and the
    // next number is not asked about.
    EXPECT_EQ(headers()[0].TimesPrinted, 0);
    // Only the alignment test printed, in its own mode, between check stock and plain paper.
    EXPECT_EQ(printSteps(), (std::vector<std::string>{"SwapPaperWindowC", "job", "SwapPaperWindowP"}));
    ASSERT_EQ(printer->jobs.size(), 1u);
    // The test page carries a sample caption where a real check shows the payee.
    EXPECT_TRUE(jobShows(0, "Employee Name"));
    EXPECT_FALSE(jobShows(0, "Ann M. Lee"));
    EXPECT_EQ(s.database()->count(schemaOf<POSTLOG>()), 0);
}

// The next number may move forward but not back; otherwise a clerk printing an older check would
// have numbers handed out twice.
TEST_F(InstantCheck, NextNumberOnlyForwardAndOnlyForNumbers)
{
    // Another clerk stored 1300 meanwhile: printing 1234 keeps it.
    {
        Alias<GLMASTER> g(s);
        g.Account = "1000";
        ASSERT_EQ(get(g, GLM::KEYACCOUNT), err::None);
        g.NextCheckNo = Decimal(1300);
        ASSERT_EQ(put(g), err::None);
    }
    load(storedCheck("10"));
    ui.expectMessage("Print Check?", firstPrint, 1);
    ui.expectMessage("Indicate Number of Copies", copies, 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    // The question comes up even though 1300 is stored, and it is answered with yes. The
    // comparison is made when storing, so 1235 is dropped.
    ui.expectMessage("Remember Check Number?", remember("1235"), 1);
    ui.on("UpdatePRHCheckHd").press("?PRINT").press("?OK");
    run(ChangeRecord);
    EXPECT_EQ(nextCheckNo(s), Decimal(1300));

    // A check number with letters offers nothing.
    hire(8, "Moe", "Bo Moe");
    // A-17 has no number that follows it, so no question about the next one is announced below,
    // though the check prints as usual.
    const PRTIMHD h = c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11),
                                    .CheckNo = "A-17", .CHECKDATE = Date::fromYmd(2025, 1, 13),
                                    .NETPAY = Decimal(5), .TYPE = "H"});
    // The line's 5 equals the header's NETPAY; a difference would have Print refused before it got
    // to the paper.
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = 8, .RecordType = 2, .DETAILTYPE = "G/L Account",
                   .AMOUNT = Decimal(5), .GLAccount = "1000"});
    load(h.TimesheetID);
    ui.expectMessage("Print Check?", firstPrint, 1);
    ui.expectMessage("Indicate Number of Copies", copies, 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("UpdatePRHCheckHd").press("?PRINT").press("?OK");
    run(ChangeRecord);
    EXPECT_EQ(nextCheckNo(s), Decimal(1300));
}

// The other clerk's 1241 is stored while this clerk's form is already open. The 1235 accepted
// afterwards must be compared with the stored row and not with a value read at the start.
TEST_F(InstantCheck, TwoClerksNumberChecks)
{
    Session other;
    other.openCompany(c.folder());
    other.USERID = "JQ";
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.setClock(clock);
    // Settings of the first session do not carry over, so the second one gets its own windows,
    // clock and printer.
    setPrinter(other, std::make_shared<report::RecordingPrinter>());
    hire(8, "Moe", "Bo Moe");
    const ULong mine = storedCheck("10", "1234");
    const PRTIMHD theirs = c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11),
                                         .CheckNo = "1240", .CHECKDATE = Date::fromYmd(2025, 1, 13),
                                         .NETPAY = Decimal(5), .TYPE = "H"});
    c.add(PRTIMDET{.TIMESHEETID = Long(theirs.TimesheetID), .EMPLOYEEID = 8, .RecordType = 2,
                   .DETAILTYPE = "G/L Account", .AMOUNT = Decimal(5), .GLAccount = "1000"});
    // The other clerk prints 1240 and stores 1241 while this one has his check open; 1234 then keeps 1241.
    load(mine);
    load(theirs.TimesheetID, &other);
    // Both clerks meet the same prompts up to the last question, which names a different number
    // for each and is queued separately.
    for (ScriptUi* u : {&ui, &otherUi}) {
        u->expectMessage("Print Check?", firstPrint, 1);
        u->expectMessage("Indicate Number of Copies", copies, 1);
        u->on("SwapPaperWindow").press("?CONTINUE");
        u->on("SwapPaperWindow").press("?CONTINUE");
    }
    otherUi.expectMessage("Remember Check Number?", remember("1241"), 1);
    otherUi.on("UpdatePRHCheckHd").press("?PRINT").press("?OK");
    ui.expectMessage("Remember Check Number?", remember("1235"), 1);
    // The call step comes before Print, so the other clerk has finished and saved by the time this
    // one prints.
    ui.on("UpdatePRHCheckHd")
        .call([&] { run(ChangeRecord, &other, &otherUi); })
        .press("?PRINT")
        .press("?OK");
    run(ChangeRecord);
    EXPECT_EQ(nextCheckNo(s), Decimal(1241));
}

// Two clerks print one check: each print is counted and logged, and the second clerk is told the check
// was printed already.
TEST_F(InstantCheck, TwoClerksPrintingOneCheckCountBothPrints)
{
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    other.USERID = "JQ";
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.setClock(clock);
    setPrinter(other, std::make_shared<report::RecordingPrinter>());
    const ULong id = storedCheck("10", "1234");
    // Both sessions read the header before either prints, so both hold a count of 0.
    load(id);
    load(id, &other);
    otherUi.expectMessage("Print Check?", firstPrint, 1);
    // This clerk's copy still says 0, yet the form must ask about a reprint, so it has to look at
    // the stored count when Print is pressed.
    ui.expectMessage("Re-Print Check?", reprint("once"), 1);
    for (ScriptUi* u : {&otherUi, &ui}) {
        u->expectMessage("Indicate Number of Copies", copies, 1);
        u->on("SwapPaperWindow").press("?CONTINUE");
        u->on("SwapPaperWindow").press("?CONTINUE");
        u->expectMessage("Remember Check Number?", remember("1235"), 2);
    }
    otherUi.on("UpdatePRHCheckHd").press("?PRINT").press("?OK");
    ui.on("UpdatePRHCheckHd")
        .call([&] { EXPECT_EQ(run(ChangeRecord, &other, &otherUi), RequestCompleted); })
        .press("?PRINT")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    ASSERT_EQ(headers().size(), 1u);
    // The second print adds to the stored count. Raising the count read at the start would give 1
    // and lose the other clerk's print.
    EXPECT_EQ(headers()[0].TimesPrinted, 2);
    EXPECT_EQ(s.database()->count(schemaOf<POSTLOG>()), 2);
    other.closeCompany();
}

// Cancel on a new check normally removes it with its lines. Once printed, the paper exists, so the
// header, the line and the log row have to stay.
TEST_F(InstantCheck, PrintedNewCheckStaysAfterCancel)
{
    // Queues the entry of one 300 distribution, which plays when the form's second insert button
    // is pressed.
    enterDistribution({"300"});
    ui.expectMessage("Print Check?", firstPrint, 1);
    ui.expectMessage("Indicate Number of Copies", copies, 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.expectMessage("Remember Check Number?", remember("502"), 2);
    // RECALC has to come before Print: it brings the net to the 300 of the distribution, and Print
    // refuses a check whose totals differ.
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .type("?PRTH:CHECKNO", "501")
        .type("?PRTH:CHECKDATE", "1/13/25")
        .type("?PRTH:ENDDATE", "1/11/25")
        .press("?INSERT:2")
        .press("?RECALC")
        .press("?PRINT")
        .press("?Cancel");
    // The form still answers that it was cancelled, so a caller cannot conclude from this response
    // that no check was stored.
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].TimesPrinted, 1);
    EXPECT_EQ(h[0].NETPAY, Decimal(300));
    EXPECT_EQ(h[0].TYPE, "H");
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(s.database()->count(schemaOf<POSTLOG>()), 1);
}

} // namespace

} // namespace tespr
