// A check run and an instant check printed by two clerks at once: each clerk's job holds only his own
// checks, and the payroll checking account's next check number ends past the higher of the two.
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {
namespace {

bool jobShows(const report::RecordingPrinter& p, const std::string& text)
{
    for (const auto& job : p.jobs)
        for (const auto& page : job.pages)
            if (page.findText(text))
                return true;
    return false;
}

struct InstantCheckDuringRun : CheckRunTest {
    TestCompany second{c.folder(), false};
    Session& k = second.session();
    CheckClerk karl{k, "KB"};
    PRBATCH batch;
    ULong check = 0;

    InstantCheckDuringRun()
    {
        k.currentFolder = c.folder();
        suiteSettings(k).INIPATH = c.folder().string();
        second.clock().set(Date::fromYmd(2026, 1, 12));
        // Karl's handwritten check 1500 of 100.00 to Bob Diaz, saved in a batch of its own.
        batch = c.add(PRBATCH{.BatchID = 9, .Description = "Hand checks"});
        const PRTIMHD h = c.add(PRTIMHD{.EmployeeID = 2, .BatchID = "9", .ENDDATE = Date::fromYmd(2026, 1, 10),
                                        .CheckNo = "1500", .CHECKDATE = Date::fromYmd(2026, 1, 12),
                                        .NETPAY = Decimal(100), .TYPE = "H", .FICAMATCH = 1});
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = 2, .BatchID = 9, .RecordType = 2,
                       .DETAILTYPE = "G/L Account", .AMOUNT = Decimal(100), .GLAccount = "1000"});
        check = h.TimesheetID;
    }

    // Karl prints his check from its form and is asked to remember 1501 as the next number; `logRefused`:
    // the posting log is among the files a standing check run holds, and he is told his row waits for none.
    void printInstantCheck(bool logRefused)
    {
        karl.ui.expectMessage("Print Check?",
                              "This will print a check for the net amount shown on |the screen.  Before printing "
                              "the check, make sure all |information on the screen is correct.||Are you sure you "
                              "wish to print the check now?",
                              1);
        karl.ui.expectMessage("Indicate Number of Copies", "How many copies of the check would you like to print?", 1);
        karl.paper();
        if (logRefused)
            karl.ui.expectMessage("", "File Is Already Locked Inserting PostLog");
        karl.paper();
        karl.ui.expectMessage("Remember Check Number?",
                              "Do you want the system to remember that 1501 is the|next available check number for "
                              "account 1000?",
                              1);
        karl.ui.on("UpdatePRHCheckHd").press("?PRINT").press("?OK");
        k.buffer<PRBATCH>() = batch;
        k.buffer<PRTIMHD>().TimesheetID = check;
        ASSERT_EQ(get(k, PRTH::KEYTIMESHEETID), err::None);
        k.GLOBALREQUEST = ChangeRecord;
        k.database()->setLockWait(std::chrono::milliseconds(0));
        UpdatePRHCheckHd(k);
        karl.ui.done();
    }

    // Jane's run of the week, Karl acting at her check stock prompt.
    void runWithKarlAtThePrompt(const std::function<void()>& karlActs)
    {
        clerk.ui.on("SwapPaperWindow").call(karlActs).press("?CONTINUE");
        clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
        clerk.paper();
        EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
        clerk.ui.done();
    }
};

// Without Karl, the run leaves the numbers after its checks as the account's next.
TEST_F(InstantCheckDuringRun, TheRunStoresTheNumberAfterItsLastCheck)
{
    clerk.paper();
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    clerk.paper();
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1001 + weekEmployees));
    EXPECT_EQ(nextNumber(s, "1010", true), Decimal(7001));
}

// Karl prints while Jane's run holds its checks: his check prints on his printer alone and is counted;
// the number he asks to remember is stored and not lost when Jane's run posts past its own checks.
TEST_F(InstantCheckDuringRun, AnInstantCheckPrintedDuringTheRun)
{
    runWithKarlAtThePrompt([&] { printInstantCheck(true); });
    EXPECT_EQ(stampsOf(s), allPaid);
    ASSERT_EQ(karl.printer->jobs.size(), 1u);
    EXPECT_TRUE(jobShows(*karl.printer, "01500"));
    EXPECT_FALSE(jobShows(*karl.printer, "01001"));
    EXPECT_FALSE(jobShows(*clerk.printer, "01500"));
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1501));
    Alias<PRTIMHD> h(s);
    h.TimesheetID = check;
    ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
    EXPECT_EQ(h.TimesPrinted, 1);
}

// Karl stored 1501 after Jane's window read 1001: pressing Print she is told before any check is drawn,
// and her run then numbers from 1501 and leaves 1504.
TEST_F(InstantCheckDuringRun, ANumberStoredAfterTheWindowReadItIsToldBeforeTheRun)
{
    printInstantCheck(false);
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1501));
    clerk.ui.expectMessage("Check Numbers Changed",
                           "Another user has printed checks since this window read the next numbers.|The next "
                           "check number of account 1000 is now 1501.|No checks were printed; please look at the "
                           "numbers and print again.");
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Stay);
    clerk.ui.done();
    EXPECT_TRUE(clerk.papers().empty());
    EXPECT_TRUE(clerk.printer->jobs.empty());
    EXPECT_EQ(stampsOf(s), nothingStamped);
    EXPECT_EQ(checkModule(s).FIRSTCHECK, Decimal(1501));

    runWithKarlAtThePrompt([] {});
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1501 + weekEmployees));
}

} // namespace
} // namespace tespr
