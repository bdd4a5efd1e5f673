// The check run: a full run posts the checks it printed, a preview keeps nothing, every way of stopping
// leaves no check stamped, two clerks never print at once, and a killed run leaves no stamp without its
// posting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "checks/layouts/Layouts.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/support/ChildProcess.h"

namespace tespr {
namespace {

constexpr const char* cancelText = "Are you sure you want to cancel this|check run?";

std::int64_t checkLogRows(Session& s) { return records<CHECKLOG>(s); }

TEST_F(CheckRunTest, FullRunPostsThePrintedChecks)
{
    const auto journalBefore = c.count<GLTRANS>();
    {
        // The clerk's own row, marked as the window marks it when it opens, never stands in her way.
        Alias<NETUSER> own(s);
        own.UserID = "JQ";
        own.CompanyID = "DEMO";
        ASSERT_EQ(get(own, NET::KEYUSERCOMPANY), err::None);
        own.Activity = "printing Paychecks";
        ASSERT_EQ(put(own), err::None);
    }
    IniFile(postingAlertFile(s)).write("Posting Alert", "DEMO", "1");   // the window's alert to the others
    bool openAfterPrinting = false;
    clerk.paper();
    clerk.ui.on("SwapPaperWindow").call([&] { openAfterPrinting = runOpen(s); }).press("?CONTINUE");
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);

    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();

    // One job with a check for everyone, numbered in the pay list's sort order, inside the run's transaction.
    ASSERT_EQ(clerk.printer->jobs.size(), 1u);
    EXPECT_EQ(clerk.pages(), std::size_t(weekEmployees));
    EXPECT_EQ(employeesByCheck(s), (std::vector<std::uint16_t>{3, 2, 1}));
    EXPECT_TRUE(openAfterPrinting);
    EXPECT_EQ(clerk.papers(), (std::vector<std::string>{"C", "P"}));

    // The posting service posted every stamped check into period 1 and journalled its payment.
    EXPECT_EQ(stampsOf(s), allPaid);
    eachRow(s, PRTR::KEYPAID, [&](const PRTRANS& t) {
        EXPECT_EQ(t.FPPaid, 1);
        EXPECT_EQ(clip(t.CheckingAccount.view()), "1000");
    }, Byte(1));
    EXPECT_GT(c.count<GLTRANS>(), journalBefore);
    EXPECT_EQ(payrollGlobals(s).POSTTYPE, 99);
    EXPECT_EQ(postingGlobals(s).checkRun, nullptr);

    auto& m = checkModule(s);
    EXPECT_TRUE(m.unpaid.empty());
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1001 + weekEmployees));
    EXPECT_EQ(m.POSTINGYEAR, Decimal(2026));

    Alias<CHECKLOG> log(s);
    ASSERT_EQ(first(log, CHKL::KEYLOGID), err::None);
    EXPECT_GT(log.LogID, 0);
    EXPECT_EQ(clip(log.Module.view()), "PR");
    EXPECT_EQ(log.RunDate, Date::fromYmd(2026, 1, 12));
    EXPECT_EQ(clip(log.UserID.view()), "JQ");
    EXPECT_EQ(log.RunFlag, 1);
    EXPECT_EQ(checkLogRows(s), 1);

    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_EQ(IniFile(postingAlertFile(s)).getString("Posting Alert", "DEMO"), "0");
}

// Copies of each check (11: one check and one voucher copy) leave no way to ask whether all printed.
TEST_F(CheckRunTest, CopiesSkipThePrintedProperlyQuestion)
{
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.PRCheckCopies = 11;
        ASSERT_EQ(put(sys), err::None);
    }
    clerk.paper();
    clerk.paper();
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_TRUE(clerk.ui.messages.empty());
    EXPECT_EQ(clerk.opened("CheckReprintWindow"), 0);
    EXPECT_EQ(clerk.papers(), (std::vector<std::string>{"C", "P"}));
    EXPECT_EQ(stampsOf(s), allPaid);
}

TEST_F(CheckRunTest, PreviewKeepsNothing)
{
    const auto journalBefore = c.count<GLTRANS>();
    auto& m = checkModule(s);
    bool openAfterPrinting = false;
    clerk.paper();
    clerk.ui.on("SwapPaperWindow").call([&] { openAfterPrinting = runOpen(s); }).press("?CONTINUE");
    clerk.ui.answerPreview(false);

    EXPECT_EQ(runChecks(s, CheckRunKind::Preview), AfterCheckRun::RebuildLists);
    clerk.ui.done();

    // The checks shown on screen, none sent to the printer.
    EXPECT_TRUE(clerk.printer->jobs.empty());
    EXPECT_TRUE(openAfterPrinting);
    EXPECT_EQ(m.PREVIEWCHECKS, 0);
    EXPECT_EQ(m.DISABLEPRINTFROMPREVIEW, 1);
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1001));
    EXPECT_EQ(clerk.papers(), (std::vector<std::string>{"C", "P"}));

    EXPECT_EQ(stampsOf(s), nothingStamped);
    EXPECT_EQ(c.count<GLTRANS>(), journalBefore);
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1001));
    EXPECT_EQ(checkLogRows(s), 0);
    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_EQ(postingGlobals(s).checkRun, nullptr);
}

TEST_F(CheckRunTest, AJobTheBuilderRefusesEndsTheRunKeepingNothing)
{
    // The builder has stamped some checks when it finds one it cannot print (Ann's, sorted last, with a
    // rate too wide for the stub), says so and empties the job.
    {
        Alias<PRDETAIL> line(s);
        setStored(On<PRDETAIL>(line));
        bool found = false;
        while (!found && next(line) == err::None)
            found = line.EmployeeID == 1 && line.RecordType == 1;
        ASSERT_TRUE(found);
        line.RegRate = 10000.0;
        ASSERT_EQ(put(line), err::None);
    }
    clerk.paper();
    clerk.ui.expectMessage("Check Stub Too Large",
                           "The check of employee 1 Ann Lee has a rate of 10000 on one stub line (at most "
                           "9,999.999), more than a check stub can hold.|No checks were printed.");

    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::RebuildLists);
    clerk.ui.done();
    EXPECT_TRUE(clerk.printer->jobs.empty());
    EXPECT_EQ(clerk.papers(), (std::vector<std::string>{"C"}));   // no plain paper prompt, no posting
    EXPECT_EQ(stampsOf(s), nothingStamped);
    EXPECT_EQ(activityOf(s, "JQ"), "");
    EXPECT_EQ(postingGlobals(s).checkRun, nullptr);
}

// Cancel at the check stock prompt, at the voucher prompt inside the print job (Bob paid by direct
// deposit) and at the plain paper prompt: Yes leaves nothing stamped; No asks again and the run goes on to
// post.
TEST_F(CheckRunTest, CancelAtEachPromptLeavesNothingStamped)
{
    struct Message {
        const char* caption;
        const char* text;
        int answer;
    };
    const Message yes{"Confirm Cancel", cancelText, 1}, no{"Confirm Cancel", cancelText, 2},
        printed{"Paycheck Printing", printedProperly, 1};
    struct Case {
        const char* at;        // "C", "P" or "job"
        std::vector<Message> messages;
        AfterCheckRun after;
        Stamps stamps;
        int printerJobs;
        int logRows;
        std::vector<std::string> papers;
        int firstCheck;        // the next number the window shows
    };
    const Case cases[] = {
        {"C", {yes}, AfterCheckRun::RebuildLists, nothingStamped, 0, 0, {"C"}, 1001},
        {"job", {yes}, AfterCheckRun::RebuildLists, nothingStamped, 1, 1, {"C"}, 1001},
        {"P", {printed, yes}, AfterCheckRun::RebuildLists, nothingStamped, 1, 1, {"C", "P"}, 1001},
        {"C", {no, printed}, AfterCheckRun::Close, allPaid, 1, 1, {"C", "C", "P"}, 1004},
        {"job", {no, printed}, AfterCheckRun::Close, allPaid, 3, 1, {"C", "P"}, 1006},
        {"P", {printed, no}, AfterCheckRun::Close, allPaid, 1, 1, {"C", "P", "P"}, 1004},
    };
    for (const Case& k : cases) {
        const std::string at = k.at;
        const bool again = k.after == AfterCheckRun::Close;
        SCOPED_TRACE("cancel at " + at + ", " + std::to_string(k.messages.size()) + " messages");
        RunCompany run;
        auto& [company, x, jane] = run;
        if (at == "job") {
            // Bob's voucher, drawn on the checking account, prints on check stock numbered on with the checks.
            payByDirectDeposit(company, 2);
            checkModule(x).unpaid[1].DD = 1;
            checkModule(x).DDCASHACCOUNT = "1000";
            jane.ui.on("DDepPaperWindow").press("?CANCEL");
            if (again)
                jane.ui.on("DDepPaperWindow").press("?CONTINUE");
        }
        jane.paper(at == "C" ? "?CANCEL" : "?CONTINUE");
        if (at == "C" && again)
            jane.paper();
        if (at == "P" || again)
            jane.paper(at == "P" ? "?CANCEL" : "?CONTINUE");
        if (at == "P" && again)
            jane.paper();
        for (const Message& m : k.messages)
            jane.ui.expectMessage(m.caption, m.text, m.answer);

        EXPECT_EQ(runChecks(x, CheckRunKind::Print), k.after);
        jane.ui.done();
        EXPECT_EQ(stampsOf(x), k.stamps);
        EXPECT_EQ(int(jane.printer->jobs.size()), k.printerJobs);
        EXPECT_EQ(checkLogRows(x), k.logRows);
        EXPECT_EQ(jane.papers(), k.papers);
        EXPECT_EQ(postingGlobals(x).checkRun, nullptr);
        EXPECT_EQ(activityOf(x, "JQ"), "");
        // A cancelled run posted none of the numbers its job drew: the window shows the stored next number.
        EXPECT_EQ(checkModule(x).FIRSTCHECK, Decimal(k.firstCheck));
    }
}

// The posted checks by number: the employees each number was posted for.
std::map<std::string, std::set<std::uint16_t>> postedByNumber(Session& s)
{
    std::map<std::string, std::set<std::uint16_t>> out;
    eachRow(s, PRTR::KEYPAID, [&](const PRTRANS& t) { out[clip(t.CheckNo.view())].insert(t.EmployeeID); }, Byte(1));
    return out;
}

// Bob's voucher is drawn on the cash account, so it prints on blank paper numbered from 7001. A cancel at
// the voucher prompt answered No prints the job again: its paper checks are numbered on as checks (the
// first job's 1001 and 1002 stay used), never with the voucher numbers.
TEST_F(CheckRunTest, CancelAtTheVoucherPromptNumbersTheChecksAsChecks)
{
    payByDirectDeposit(c, 2);
    checkModule(s).unpaid[1].DD = 1;
    clerk.paper();
    clerk.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CANCEL");
    clerk.ui.expectMessage("Confirm Cancel", cancelText, 2);
    clerk.ui.on("DDepPaperWindow").press("?CONTINUE");
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    clerk.paper();
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(postedByNumber(s), (std::map<std::string, std::set<std::uint16_t>>{
                                     {"1003", {3}}, {"1004", {1}}, {"DD7001", {2}}}));
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1005));
    EXPECT_EQ(nextNumber(s, "1010", true), Decimal(7002));
    EXPECT_EQ(checkModule(s).FIRSTCHECK, Decimal(1005));
}

// A run cancelled at the voucher prompt, after its checks printed and the clerk typed the vouchers' first
// number: the same window's next Print numbers from the accounts' stored next numbers, as nothing of the
// cancelled run was posted.
TEST_F(CheckRunTest, AfterACancelledRunTheNextPrintStartsAtTheStoredNumbers)
{
    payByDirectDeposit(c, 2);
    checkModule(s).unpaid[1].DD = 1;
    const Decimal storedVoucher = nextNumber(s, "1010", true);
    clerk.paper();
    clerk.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CANCEL");
    clerk.ui.expectMessage("Confirm Cancel", cancelText, 1);
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::RebuildLists);
    clerk.ui.done();
    EXPECT_EQ(stampsOf(s), nothingStamped);
    EXPECT_EQ(checkModule(s).FIRSTCHECK, Decimal(1001));
    EXPECT_EQ(checkModule(s).VOUCHERNUMBER, storedVoucher);

    buildUnpaidList(s);
    for (PaycheckRow& row : checkModule(s).unpaid)
        row.DD = row.EMPID == 2;   // as the first run had it
    clerk.paper();
    clerk.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    clerk.paper();
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_EQ(postedByNumber(s), (std::map<std::string, std::set<std::uint16_t>>{
                                     {"1001", {3}}, {"1002", {1}}, {"DD7001", {2}}}));
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1003));
}

// Closes fiscal period 1, as the clerk does from the ledger while a prompt of the run is open.
void closePeriod(Session& s)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = 1;
    ASSERT_EQ(get(f, GLF::KEYFISCALPERIODUP), err::None);
    f.Status = "C";
    ASSERT_EQ(put(f), err::None);
}

// The posting service refuses a closed period after the checks printed and undoes the run, telling the
// clerk why.
TEST_F(CheckRunTest, PostingRefusalRollsTheRunBack)
{
    clerk.paper();
    clerk.ui.on("SwapPaperWindow").call([&] { closePeriod(s); }).press("?CONTINUE");
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    clerk.ui.expectMessage("Payroll Posting Not Completed",
                           "Fiscal period 1 is closed to new transactions; the checks were not posted.");
    clerk.ui.expectMessage("Checks Not Posted", "The checks were printed but not posted; the check run "
                          "was undone.|Please destroy the printed checks and print them again.");
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_EQ(clerk.pages(), std::size_t(weekEmployees));
    EXPECT_EQ(stampsOf(s), nothingStamped);
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1001));   // the numbers go with the posting
    EXPECT_EQ(postingGlobals(s).checkRun, nullptr);
    EXPECT_EQ(activityOf(s, "JQ"), "");
}

// After a posting: the PDFs are attached, and the vouchers offered for e-mail when some were queued and
// the format is not the designed form; a posting that failed attaches and e-mails nothing.
TEST_F(CheckRunTest, AfterPostingPdfsAreAttachedAndVouchersMailed)
{
    struct Case {
        const char* name;
        bool voucherQueued;
        const char* format;
        bool posts;
        int attached;
        int mailed;
    };
    const Case cases[] = {
        {"vouchers queued", true, "Magnetic", true, 1, 1},
        {"no voucher queued", false, "Magnetic", true, 1, 0},
        {"designed form", true, "Quillon", true, 1, 0},
        {"posting failed", true, "Magnetic", false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RunCompany run;
        auto& [company, x, jane] = run;
        auto& m = checkModule(x);
        m.CHECKFORMAT = k.format;
        if (std::string(k.format) == "Quillon") {
            m.CHECKFORMFILE = "Paycheck.frm";
            ASSERT_FALSE(installShippedForms(company.folder().string()).empty());
        }
        if (k.voucherQueued) {
            // Bob is paid by direct deposit, his voucher queued for his e-mail.
            payByDirectDeposit(company, 2);
            Alias<PREMP> e(x);
            e.EmployeeID = 2;
            ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
            e.Email = "bob@example.com";
            ASSERT_EQ(put(e), err::None);
            m.unpaid[1].DD = 1;
            jane.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
        }
        int mailed = 0;
        std::string filter;
        overrideProcedure(x, "EMAILVOUCHERS@F", [&](Session& y, const std::vector<ExportValue>&) {
            ++mailed;
            filter = y.REPORTFILTER + " " + y.DECIMALVARIABLE.toString();
            return ExportValue{};
        });
        jane.paper();
        jane.ui.on("SwapPaperWindow")
            .call([&] {
                if (!k.posts)
                    closePeriod(x);
            })
            .press("?CONTINUE");
        jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
        if (!k.posts) {
            jane.ui.expectMessage("Payroll Posting Not Completed",
                                  "Fiscal period 1 is closed to new transactions; the checks were not posted.");
            jane.ui.expectMessage("Checks Not Posted", "The checks were printed but not posted; the check run "
                                  "was undone.|Please destroy the printed checks and print them again.");
        }

        EXPECT_EQ(runChecks(x, CheckRunKind::Print), AfterCheckRun::Close);
        jane.ui.done();
        // The real filing ran (its progress window closed) once the checks were posted.
        const int attached = int(std::count(jane.ui.progressShown.begin(), jane.ui.progressShown.end(),
                                            std::pair<std::string, int>{"Storing Check Images ...", -1}));
        EXPECT_EQ(attached, k.attached);
        // Each posted check's PDF is filed on its ledger row, with the batch's closing row.
        if (std::string(k.format) == "Magnetic") {
            EXPECT_EQ(company.count<IMAGES>(), k.attached ? weekEmployees + 1 : 0);
        }
        EXPECT_EQ(mailed, k.mailed);
        if (mailed) {
            EXPECT_EQ(filter, "Paychecks 0");
        }
        EXPECT_EQ(stampsOf(x), k.posts ? allPaid : nothingStamped);
    }
}

// A run with a voucher prints two jobs: each is named for what it holds and the run's check date, so the
// clerk tells the checks' printout (or download) from the vouchers'.
TEST_F(CheckRunTest, TheChecksAndTheVouchersJobsAreNamedApart)
{
    RunCompany run;
    auto& [company, x, jane] = run;
    payByDirectDeposit(company, 2);
    checkModule(x).unpaid[1].DD = 1;
    jane.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
    jane.paper();
    jane.paper();
    jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    EXPECT_EQ(runChecks(x, CheckRunKind::Print), AfterCheckRun::Close);
    jane.ui.done();
    std::vector<std::string> titles;
    for (const auto& job : jane.printer->jobs)
        titles.push_back(job.job.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Checks 01-12-2026", "Vouchers 01-12-2026"}));
}

TEST_F(CheckRunTest, ReprintWindowContinuesOrUndoesTheRun)
{
    // "Continue Without Reprinting" posts the checks as first printed.
    clerk.paper();
    clerk.paper();
    clerk.ui.on("CheckReprintWindow").press("?CONTINUE");
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 2);
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_EQ(clerk.opened("CheckReprintWindow"), 1);
    EXPECT_EQ(clerk.printer->jobs.size(), 1u);
    EXPECT_EQ(stampsOf(s), allPaid);

    // "Undo the Check Run" rolls the run's transaction back and closes the window.
    RunCompany other;
    auto& [company, x, jane] = other;
    jane.paper();
    jane.ui.on("CheckReprintWindow").press("?CANCEL");
    jane.ui.expectMessage("Paycheck Printing", printedProperly, 2);
    jane.ui.expectMessage("Confirm Undo", "Are you sure you want to Undo the check printing?", 1);
    EXPECT_EQ(runChecks(x, CheckRunKind::Print), AfterCheckRun::Close);
    jane.ui.done();
    EXPECT_EQ(stampsOf(x), nothingStamped);
    EXPECT_EQ(jane.papers(), (std::vector<std::string>{"C"}));
}

// Each refusal before the run begins: its message, and nothing marked, stamped or logged.
TEST_F(CheckRunTest, RefusalsLeaveEverythingAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(TestCompany&, Session&)> set;
        const char* caption;
        std::string text;
    };
    const std::string routing =
        "The system has detected that the selected check printing |account does not contain a valid ABA Routing "
        "number. |Please correct this situation by selecting Accounts |from the General Ledger menu and "
        "providing a routing |number for Account 1000.";
    const Case cases[] = {
        {"nothing posted", [](TestCompany&, Session& x) { checkModule(x).unpaid.clear(); }, "Cannot Print Checks",
         "No timesheets have been posted for paycheck printing."},
        {"nobody selected", [](TestCompany&, Session& x) { checkModule(x).SELECTEMPLOYEES = 1; },
         "No Employees Selected", "No employees have been selected |for paycheck printing."},
        {"all rows for January while posting to December",
         [](TestCompany&, Session& x) {
             Alias<GLFISCAL> f(x);
             f.FiscalPeriod = 1;
             get(f, GLF::KEYFISCALPERIODUP);
             f.StartDate = Date::fromYmd(2025, 12, 1);
             f.EndDate = Date::fromYmd(2025, 12, 31);
             put(f);
             for (auto& row : checkModule(x).unpaid)
                 row.PAYMONTH = 'J';
         },
         "Checks Must Be Posted to January",
         "Taxes for all employees were calculated based on YOUR INDICATION|that the checks were to be posted to "
         "January. The checks CANNOT |be posted to the selected fiscal period. Please either change the|fiscal "
         "period to January or void the timesheets and re-post them|with the proper tax setting."},
        {"a check date in another year than the checks' taxes",
         [](TestCompany&, Session& x) { checkModule(x).CHECKDATE = Date::fromYmd(2025, 12, 31); },
         "Check Date in Another Year",
         "The taxes of the check of Lee, Ann (1) for the period ending 1/10/2026|were calculated with the wage "
         "bases of 2026. It CANNOT be dated |12/31/2025. Please either choose a check date in 2026|or void the "
         "timesheet and re-post it in the year the check is paid."},
        {"magnetic checks without a routing number",
         [](TestCompany&, Session& x) {
             checkModule(x).CHECKFORMAT = "Magnetic";
             setRouting(x, "1000", "");
         },
         "Missing Routing Number", routing},
        {"unknown fiscal period", [](TestCompany&, Session& x) { checkModule(x).POSTINGFP = 7; },
         "Invalid Fiscal Period", "The selected Fiscal Period is invalid.  |Please select a valid period."},
        {"missing accounts account not on file",
         [](TestCompany&, Session& x) {
             Alias<GLMASTER> gl(x);
             gl.Account = "9999";
             get(gl, GLM::KEYACCOUNT);
             del(gl);
         },
         "",
         "The ''Missing Accounts'' account specified |in your accounting setup screen is not a valid General "
         "Ledger account.  This check |run cannot proceed until the situation is |remedied."},
        {"direct deposit without the employee's bank account",
         [](TestCompany&, Session& x) {
             checkModule(x).unpaid[1].FULLNAME = "Employee 2 (Direct)";
             Alias<PREMP> e(x);
             e.EmployeeID = 2;
             get(e, PRE::KEYEMPLOYEEID);
             e.FullName = "Beatrice Longername-Fitzgerald";
             e.DirectDepositFullAmt = 1;
             e.DirectDepAccountNumber = "77";
             put(e);
         },
         "Incomplete Setup Detected",
         "Direct Deposit Setup has not been completed properly|for Employee (2) Beatrice Longername-Fitzgera.|Select "
         "Employees from the Payroll menu, select this|employee, and click Change. On the Rates tab, click|the "
         "Direct Deposit Information button. Specify which|employee bank account will receive the direct "
         "deposit|funds."},
        {"another clerk printing",
         [](TestCompany&, Session& x) {
             Alias<NETUSER> n(x);
             n.UserID = "KB";
             n.CompanyID = "DEMO";
             get(n, NET::KEYUSERCOMPANY);
             n.Activity = "closing the Year";
             put(n);
         },
         "Please Wait ...", "Right now Karl B. is closing the Year.|You may print checks when they are finished."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RunCompany run;
        auto& [company, x, jane] = run;
        k.set(company, x);
        jane.ui.expectMessage(k.caption, k.text);

        EXPECT_EQ(runChecks(x, CheckRunKind::Print), AfterCheckRun::Stay);
        jane.ui.done();
        EXPECT_TRUE(jane.printer->jobs.empty());
        EXPECT_TRUE(jane.ui.windows.empty());
        EXPECT_EQ(stampsOf(x), nothingStamped);
        EXPECT_EQ(checkLogRows(x), 0);
        EXPECT_EQ(activityOf(x, "JQ"), "");
    }
}

// "Magnetic" checks need the routing number of the account each printed row is drawn on: the checking
// account for paper checks, the direct-deposit cash account for vouchers; only rows that print count.
TEST_F(CheckRunTest, RoutingNumbersFollowWhatPrints)
{
    struct Case {
        const char* name;
        bool vouchersOnly;      // every unpaid row a voucher
        bool selectFirst;       // "Print for Selected Employees" with employee 1 (a paper check) alone
        bool checkingRouting;
        bool cashRouting;
        const char* refusedFor; // the account named in the refusal; none: the run goes through
        // Every blank-stock format prints the MICR line, which needs the bank's account number too.
        const char* format = "Magnetic";
        bool checkingBankAccount = true;
    };
    const Case cases[] = {
        {"vouchers only, checking account without", true, false, false, true, nullptr},
        {"vouchers only, cash account without", true, false, true, false, "Direct Deposit |Cash account"},
        {"paper checks, checking account without", false, false, false, true, "check printing |account"},
        {"selected paper check, vouchers left unselected", false, true, true, false, nullptr},
        {"blank stock of another name", false, false, false, true, "check printing |account", "Magnetic-C"},
        {"blank stock, bank account number missing", false, false, true, true, "check printing |account",
         "MagneticMB", false},
        {"preprinted stock needs neither", false, false, false, true, nullptr, "9085", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RunCompany run;
        auto& [company, x, jane] = run;
        auto& m = checkModule(x);
        m.CHECKFORMAT = k.format;
        setRouting(x, "1000", k.checkingRouting ? "011000015" : "");
        setRouting(x, "1010", k.cashRouting ? "011000015" : "");
        if (!k.checkingBankAccount) {
            Alias<GLBANK> b(x);
            b.Account = "1000";
            ASSERT_EQ(get(b, GLBK::KEYACCOUNT), err::None);
            b.BankAccountNumber = "";
            ASSERT_EQ(put(b), err::None);
        }
        for (std::size_t i = 0; i < m.unpaid.size(); ++i)
            if (k.vouchersOnly || (k.selectFirst && i > 0)) {
                m.unpaid[i].DD = 1;
                payByDirectDeposit(company, m.unpaid[i].EMPID);
            }
        if (k.selectFirst) {
            m.SELECTEMPLOYEES = 1;
            m.pay.push_back(m.unpaid.front());
            m.unpaid.erase(m.unpaid.begin());
        }
        if (k.refusedFor && !k.checkingBankAccount)
            jane.ui.expectMessage("Missing Bank Account Number",
                                  "The system has detected that the selected " + std::string(k.refusedFor) +
                                      " does not contain a bank account number. |Please correct this situation "
                                      "by selecting Accounts |from the General Ledger menu and providing the bank "
                                      "|account number for Account 1000.");
        else if (k.refusedFor)
            jane.ui.expectMessage("Missing Routing Number",
                                  "The system has detected that the selected " + std::string(k.refusedFor) +
                                      " does not contain a valid ABA Routing number. |Please correct this "
                                      "situation by selecting Accounts |from the General Ledger menu and providing "
                                      "a routing |number for Account " + (k.vouchersOnly ? "1010" : "1000") + ".");
        else {
            jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
            jane.paper();
            jane.paper();
            if (k.vouchersOnly)
                jane.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
        }

        EXPECT_EQ(runChecks(x, CheckRunKind::Print), k.refusedFor ? AfterCheckRun::Stay : AfterCheckRun::Close);
        jane.ui.done();
        EXPECT_EQ(stampsOf(x).paid, k.refusedFor ? 0 : k.selectFirst ? 1 : weekEmployees);
    }
}

// An account field of the window left empty is the cause: the refusal says which field, and names it for
// the window to take the clerk there; an account that only lacks its bank's number names its field too.
TEST_F(CheckRunTest, AMissingRoutingNumberNamesTheWindowsField)
{
    struct Case {
        const char* name;
        const char* cashAccount;
        const char* tail;
    };
    const std::string text = "The system has detected that the selected Direct Deposit |Cash account does not contain "
                             "a valid ABA Routing number. |Please correct this situation by selecting Accounts |from "
                             "the General Ledger menu and providing a routing |number for Account ";
    for (const Case& k : {Case{"empty field", "", ".||The Direct Deposit Cash field of this window is empty: enter "
                                                   "the account there."},
                          Case{"account without a routing number", "1010", "1010."}}) {
        SCOPED_TRACE(k.name);
        RunCompany run;
        auto& [company, x, jane] = run;
        auto& m = checkModule(x);
        m.CHECKFORMAT = "Magnetic";
        m.DDCASHACCOUNT = k.cashAccount;
        setRouting(x, "1000", "011000015");
        setRouting(x, "1010", "");
        for (auto& row : m.unpaid) {
            row.DD = 1;
            payByDirectDeposit(company, row.EMPID);
        }
        jane.ui.expectMessage("Missing Routing Number", text + k.tail);
        std::string refusedAt;
        EXPECT_EQ(runChecks(x, CheckRunKind::Print, &refusedAt), AfterCheckRun::Stay);
        jane.ui.done();
        EXPECT_EQ(refusedAt, "?DDCASHACCOUNT");
        EXPECT_EQ(stampsOf(x).paid, 0);
    }
}

// Some rows gray (taxed for January while the checks post to December), wherever they stand: Proceed prints
// every other row and leaves the gray ones on the unpaid list.
TEST_F(CheckRunTest, GrayRowsStayWhileTheOthersPrint)
{
    {
        Alias<GLFISCAL> f(s);
        f.FiscalPeriod = 1;
        ASSERT_EQ(get(f, GLF::KEYFISCALPERIODUP), err::None);
        f.StartDate = Date::fromYmd(2025, 12, 1);
        f.EndDate = Date::fromYmd(2025, 12, 31);
        ASSERT_EQ(put(f), err::None);
    }
    auto& m = checkModule(s);
    m.CHECKDATE = Date::fromYmd(2025, 12, 31);
    m.unpaid[0].PAYMONTH = "J";
    m.unpaid[2].PAYMONTH = "J";
    // The row that prints was taxed for December, as a check dated in December must be.
    m.unpaid[1].PAYMONTH = "D";
    {
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        std::vector<Long> ids;
        while (next(t) == err::None)
            if (t.EmployeeID == 2)
                ids.push_back(t.TransID);
        for (Long id : ids) {
            t.TransID = id;
            ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
            t.PayMonth = "D";
            ASSERT_EQ(put(t), err::None);
        }
    }
    clerk.ui.expectMessage(
        "Proceed with Printing Authorized Checks?",
        "Checks will not be printed for the employees showing in Gray in the |list box. ||Taxes for these "
        "employees were calculated based on YOUR INDICATION|that the checks were to be posted to January. These "
        "checks CANNOT |be posted to the selected fiscal period. Please either change the|fiscal period to "
        "January or void the timesheets and re-post them|with the proper tax setting.||Do you want to proceed "
        "and print the authorized checks at this time?",
        1);
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    clerk.paper();
    clerk.paper();

    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    ASSERT_EQ(clerk.printer->jobs.size(), 1u);
    EXPECT_EQ(clerk.pages(), 1u);
    EXPECT_EQ(employeesByCheck(s), (std::vector<std::uint16_t>{2}));
    ASSERT_EQ(m.unpaid.size(), 2u);
    EXPECT_EQ(m.unpaid[0].EMPID, 1);
    EXPECT_EQ(m.unpaid[1].EMPID, 3);
    EXPECT_EQ(stampsOf(s), (Stamps{2, 0, 1, 1}));
}

// A future posting period may become the current one; a check date outside the period is asked about.
// No to the first still runs and posts to that period; No to the second stops, keeping only the first.
TEST_F(CheckRunTest, FuturePeriodAndDateMismatchAreAsked)
{
    struct Case {
        int makeCurrent;   // answer to "Future Fiscal Period"
        int proceed;       // answer to "Date - Fiscal Period Mismatch"
        AfterCheckRun after;
        int currentFP;
        Stamps stamps;
    };
    const Case cases[] = {
        {1, 2, AfterCheckRun::Stay, 2, nothingStamped},
        {2, 1, AfterCheckRun::Close, 1, allPaid},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.makeCurrent) + "/" + std::to_string(k.proceed));
        RunCompany run;
        auto& [company, x, jane] = run;
        x.AUDIBLEBEEPS = 1;
        company.add(GLFISCAL{.FiscalPeriod = 2, .Label = "FEB26", .StartDate = Date::fromYmd(2026, 2, 1),
                             .EndDate = Date::fromYmd(2026, 2, 28), .Status = "O"});
        checkModule(x).POSTINGFP = 2;
        jane.ui.expectMessage("Future Fiscal Period",
                              "  A future Fiscal Period (2 - FEB26)|was selected.||Would you like to set the "
                              "Current Fiscal Period |to this new Fiscal Period?",
                              k.makeCurrent);
        jane.ui.expectMessage("Date - Fiscal Period Mismatch",
                              "The selected check date does not fall |within the selected fiscal period.  |Are "
                              "you sure you wish to proceed?",
                              k.proceed);
        if (k.after == AfterCheckRun::Close) {
            jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
            jane.paper();
            jane.paper();
        }

        EXPECT_EQ(runChecks(x, CheckRunKind::Print), k.after);
        jane.ui.done();
        EXPECT_EQ(jane.ui.beeps, int(jane.ui.messages.size()) + 1);   // every box beeps, and the future period
        EXPECT_EQ(stampsOf(x), k.stamps);
        Alias<SYSTEMS> sys(x);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        EXPECT_EQ(sys.CurrentFP.value(), Decimal(k.currentFP));
        eachRow(x, PRTR::KEYPAID, [&](const PRTRANS& t) { EXPECT_EQ(t.FPPaid, 2); }, Byte(1));
    }
}

TEST_F(CheckRunTest, AlignmentCheckPrintsOneTestAndMayAdvanceTheNumber)
{
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "Yes" : "No");
        RunCompany run;
        auto& [company, x, jane] = run;
        bool openAfterPrinting = true;
        jane.paper();
        jane.ui.on("SwapPaperWindow").call([&] { openAfterPrinting = runOpen(x); }).press("?CONTINUE");
        jane.ui.expectMessage("Increase Check Number?",
                              "Do you wish to increase the Next |Available Check Number by 1?", answer);
        EXPECT_EQ(runChecks(x, CheckRunKind::Alignment), AfterCheckRun::Stay);
        jane.ui.done();
        auto& m = checkModule(x);
        // One test check, outside any transaction, stamping nothing.
        ASSERT_EQ(jane.printer->jobs.size(), 1u);
        EXPECT_EQ(jane.pages(), 1u);
        EXPECT_FALSE(openAfterPrinting);
        EXPECT_EQ(stampsOf(x), nothingStamped);
        EXPECT_EQ(jane.papers(), (std::vector<std::string>{"C", "P"}));
        EXPECT_EQ(m.ALIGNMENTTEST, 0);
        EXPECT_EQ(m.FIRSTCHECK, Decimal(answer == 1 ? 1002 : 1001));
        EXPECT_EQ(checkLogRows(x), 0);
    }
}

// Two clerks: while Jane's run stands (her plain paper prompt is open), Karl's run is refused and changes
// nothing; Jane's run then posts all of hers.
TEST_F(CheckRunTest, SecondRunAtOnceIsRefused)
{
    TestCompany secondCompany(c.folder(), false);
    Session& k = secondCompany.session();
    CheckClerk karl(k, "KB");
    k.currentFolder = c.folder();
    suiteSettings(k).INIPATH = c.folder().string();
    openWindow(k);
    checkModule(k).PRINTHEIGHT = "Higher";   // his print position waits for no file Jane's run holds

    std::optional<AfterCheckRun> karlsRun;
    clerk.paper();
    clerk.ui.on("SwapPaperWindow")
        .call([&] {
            karl.ui.expectMessage("Please Wait ...",
                                  "Right now Jane Q. is printing Paychecks.|You may print checks when they are "
                                  "finished.");
            karlsRun = runChecks(k, CheckRunKind::Print);
            karl.ui.done();
        })
        .press("?CONTINUE");
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);

    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    ASSERT_TRUE(karlsRun.has_value());
    EXPECT_EQ(*karlsRun, AfterCheckRun::Stay);
    EXPECT_TRUE(karl.printer->jobs.empty());
    EXPECT_TRUE(karl.ui.windows.empty());
    EXPECT_EQ(activityOf(s, "KB"), "");
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(checkLogRows(s), 1);

    // Once Jane's run has ended, Karl's next run is let through (to find nothing left to post).
    openWindow(k);
    karl.paper();
    karl.paper();
    karl.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    karl.ui.expectMessage("Payroll Posting Not Completed", "No printed checks are waiting to be posted.");
    karl.ui.expectMessage("Checks Not Posted", "The checks were printed but not posted; the check run "
                          "was undone.|Please destroy the printed checks and print them again.");
    EXPECT_EQ(runChecks(k, CheckRunKind::Print), AfterCheckRun::Close);
    karl.ui.done();
    EXPECT_EQ(karl.papers(), (std::vector<std::string>{"C", "P"}));
}

// Two clerks on one company whose windows both read 1001 as the next check number: Jane prints Bob's and
// Ann's checks; Karl, printing Cal's from his window as it stands, is told before any check is drawn and
// his run then numbers on after hers. No number is posted twice.
TEST_F(CheckRunTest, AStaleClerkIsToldBeforeAnyCheckIsDrawn)
{
    TestCompany secondCompany(c.folder(), false);
    Session& k = secondCompany.session();
    CheckClerk karl(k, "KB");
    k.currentFolder = c.folder();
    suiteSettings(k).INIPATH = c.folder().string();
    secondCompany.clock().set(Date::fromYmd(2026, 1, 12));
    openWindow(k);
    const auto select = [](Session& x, const std::set<std::uint16_t>& ids) {
        auto& m = checkModule(x);
        m.SELECTEMPLOYEES = 1;
        for (auto it = m.unpaid.begin(); it != m.unpaid.end();)
            if (ids.contains(it->EMPID)) {
                m.pay.push_back(*it);
                it = m.unpaid.erase(it);
            } else {
                ++it;
            }
    };
    select(s, {1, 2});
    select(k, {3});

    clerk.paper();
    clerk.paper();
    clerk.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1003));

    karl.ui.expectMessage("Check Numbers Changed",
                          "Another user has printed checks since this window read the next numbers.|The next "
                          "check number of account 1000 is now 1003.|No checks were printed; please look at the "
                          "numbers and print again.");
    EXPECT_EQ(runChecks(k, CheckRunKind::Print), AfterCheckRun::Stay);
    karl.ui.done();
    EXPECT_TRUE(karl.papers().empty());
    EXPECT_TRUE(karl.printer->jobs.empty());
    EXPECT_EQ(checkLogRows(s), 1);
    EXPECT_EQ(activityOf(s, "KB"), "");
    EXPECT_EQ(checkModule(k).FIRSTCHECK, Decimal(1003));

    karl.paper();
    karl.paper();
    karl.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    EXPECT_EQ(runChecks(k, CheckRunKind::Print), AfterCheckRun::Close);
    karl.ui.done();
    EXPECT_EQ(stampsOf(s), allPaid);
    EXPECT_EQ(postedByNumber(s),
              (std::map<std::string, std::set<std::uint16_t>>{{"1001", {2}}, {"1002", {1}}, {"1003", {3}}}));
    EXPECT_EQ(nextNumber(s, "1000"), Decimal(1004));
}

// A printer that tells when a job reaches it, once the job's pages are made.
struct SayingPrinter : report::RecordingPrinter {
    std::function<void()> said;
    explicit SayingPrinter(std::function<void()> f) : said(std::move(f)) {}
    bool print(const std::vector<std::string>& pageFiles, const report::PrintJob& job) override
    {
        const bool ok = RecordingPrinter::print(pageFiles, job);
        said();
        return ok;
    }
};

// Whether a print job's PDF lies in the clerk's folder.
bool jobPdfsIn(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
        if (f.path().extension() == ".pdf")
            return true;
    return false;
}

// A clerk's paycheck window opened at the station whose settings live in the company folder and whose
// application data folder is `appData`, the same in every process of hers.
void atTheStation(Session& s, const std::filesystem::path& company, const std::filesystem::path& appData)
{
    s.currentFolder = company;
    suiteSettings(s).INIPATH = company.string();
    openWindow(s);
    checkModule(s).APPDATAFOLDER = appData.string();
}

// The checks whose PDFs are filed on their ledger rows.
long filedChecks(Session& s)
{
    long n = 0;
    for (auto& img : walk(s, IMG::KEYRECORDID))
        n += clip(img.Type.view()) == "GLTrans";
    return n;
}

// A run killed (SIGKILL) while it prints, at the plain paper prompt, as it posts, inside the posting, or
// as it files the checks' PDFs: the company is found with no check stamped and the accounts' next numbers as
// they were; never stamped without its posting, nor posted without its filed PDFs (the filing is part of
// the posting's write). The dead clerk's mark stands in no one's way: the next clerk's run posts what is
// left, files every check's PDF, and takes away the PDFs the dead run left in the clerk's folder.
TEST(CheckRunKilled, LeavesNoCheckStampedWithoutItsPosting)
{
    struct Case {
        const char* moment;
        Stamps found;
        int nextCheck;
    };
    const Case cases[] = {{"printing", nothingStamped, 1001},
                          {"plain paper", nothingStamped, 1001},
                          {"posting", nothingStamped, 1001},
                          {"journals", nothingStamped, 1001},
                          {"filing", nothingStamped, 1001}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.moment);
        TestCompany c(copyOfPostedWeek());
        // The clerk's application data folder, the same in every process of hers.
        const std::filesystem::path appData = c.folder() / "appdata";
        std::filesystem::create_directories(appData);
        const long filedBefore = filedChecks(c.session());

        const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
            TestCompany child(c.folder(), false);
            Session& s = child.session();
            CheckClerk jane(s, "JQ");
            atTheStation(s, c.folder(), appData);
            jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
            const std::string moment = k.moment;
            if (moment == "printing")
                setPrinter(s, std::make_shared<SayingPrinter>([&] { say(moment); }));
            jane.paper();
            if (moment == "plain paper")
                jane.ui.on("SwapPaperWindow").call([&] { say(moment); });
            else
                jane.paper();
            // Once the checks are posted in the run's write, as their PDFs are filed.
            if (moment == "filing")
                overrideProcedure(s, "ATTACHPAYCHECKPDFS@F", [&](Session&, const std::vector<ExportValue>&) {
                    say(moment);
                    return ExportValue{};
                });
            // The posting service marks the moment it is called (the run's numbers and print records already
            // written in the run's transaction) and the clerk dies there; it is a kill point, not a stand-in.
            if (moment == "posting")
                overrideProcedure(s, "POSTINGCONTROL@F", [&](Session&, const std::vector<ExportValue>&) {
                    say(moment);
                    return ExportValue{};
                });
            // Inside the checks' posting, once the second employee's checks are marked paid and journalled:
            // the real posting tells its progress to the host's display.
            if (moment == "journals")
                postingGlobals(s).progress = [&](int employees, bool kept) {
                    if (!kept && employees == 2)
                        say(moment);
                };
            runChecks(s, CheckRunKind::Print);
            ::_exit(1);
        });
        ASSERT_EQ(said, std::optional<std::string>(k.moment)) << "the run was not killed where it was meant to be";

        TestCompany after(c.folder(), false);
        Session& s = after.session();
        EXPECT_EQ(stampsOf(s), k.found);
        EXPECT_EQ(nextNumber(s, "1000"), Decimal(k.nextCheck));

        // The next run at the same station, in the application data folder the dead run used.
        CheckClerk karl(s, "KB");
        atTheStation(s, c.folder(), appData);
        karl.paper();
        karl.paper();
        karl.ui.expectMessage("Paycheck Printing", printedProperly, 1);
        EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
        karl.ui.done();
        EXPECT_EQ(stampsOf(s), allPaid);
        EXPECT_EQ(filedChecks(s), filedBefore + 3) << "a posted check without its filed PDF";
        EXPECT_FALSE(jobPdfsIn(appData / "Norvane"));
    }
}

// The PDFs of the run in its process's private temporary folder, at any depth.
int pdfsUnder(const std::filesystem::path& folder)
{
    int n = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        n += it->path().extension() == ".pdf";
    return n;
}

// A run killed at each of its moments, at a station with no application data folder: its job's PDFs lie in
// clear in the process's private temporary folder, and the next session's start takes that folder away;
// so does the next run, even one with nothing to print.
TEST(CheckRunKilled, LeavesNoPayPdfInClearAfterTheNextStart)
{
    int leftInClear = 0;
    for (const char* moment : {"printing", "plain paper", "posting", "posted"}) {
        for (const bool nextIsARun : {false, true}) {
            SCOPED_TRACE(std::string(moment) + (nextIsARun ? ", then a run" : ", then a start"));
            TestCompany c(copyOfPostedWeek());
            const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
                TestCompany child(c.folder(), false);
                Session& s = child.session();
                CheckClerk jane(s, "JQ");
                s.currentFolder = c.folder();
                suiteSettings(s).INIPATH = c.folder().string();
                openWindow(s);
                jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
                const std::string at = moment;
                const auto stop = [&] { say(processTempFolder().string()); };
                if (at == "printing")
                    setPrinter(s, std::make_shared<SayingPrinter>(stop));
                jane.paper();
                if (at == "plain paper")
                    jane.ui.on("SwapPaperWindow").call(stop);
                else
                    jane.paper();
                if (at == "posting" || at == "posted")
                    // The real step is reached: the child is killed as it starts.
                    spyProcedure(s, at == "posting" ? "POSTINGCONTROL@F" : "ATTACHPAYCHECKPDFS@F",
                                 [&](Session&) { stop(); });
                runChecks(s, CheckRunKind::Print);
                ::_exit(1);
            });
            ASSERT_TRUE(said) << "the run was not killed where it was meant to be";
            const std::filesystem::path dead(*said);
            ASSERT_NE(dead, processTempFolder()) << "the child kept its files in the test's own folder";
            leftInClear += pdfsUnder(dead) > 0;

            TestCompany after(c.folder(), false);
            if (nextIsARun) {
                // A start that swept nothing, as a process that had opened the company before the kill.
                std::filesystem::create_directories(dead);
                std::ofstream(dead / "Vouchers.pdf") << "%PDF-1.4 pay";
                Session& s = after.session();
                CheckClerk karl(s, "KB");
                s.currentFolder = c.folder();
                suiteSettings(s).INIPATH = c.folder().string();
                checkModule(s).unpaid.clear();
                checkModule(s).SELECTEMPLOYEES = 0;
                karl.ui.expectMessage("Cannot Print Checks", "No timesheets have been posted for paycheck printing.");
                runChecks(s, CheckRunKind::Print);
                karl.ui.done();
            }
            EXPECT_FALSE(std::filesystem::exists(dead)) << pdfsUnder(dead) << " PDFs left";
        }
    }
    EXPECT_GT(leftInClear, 0) << "no trial killed the run with its PDFs in the folder";
}

// A clerk who only reads while a run posts its checks sees the company as the run stood when its posting
// began (the checks stamped printed, the next numbers taken, none paid, no ledger row of theirs) at every
// step of the posting, and the whole posting once the run is kept.
TEST(CheckRunReader, SeesNoneOfThePostingUntilTheRunIsKept)
{
    TestCompany c(copyOfPostedWeek());
    TestCompany reader(c.folder(), false);
    Session& r = reader.session();
    const auto ledgerBefore = reader.count<GLTRANS>();

    Session& s = c.session();
    CheckClerk jane(s, "JQ");
    std::filesystem::create_directories(c.folder() / "appdata");
    atTheStation(s, c.folder(), c.folder() / "appdata");
    jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    jane.paper();
    jane.paper();
    struct Seen {
        Stamps stamps;
        Decimal next;
        std::int64_t ledger;
    };
    std::vector<Seen> seen;
    // The real posting's progress, as a host's display is told it, at each employee and at its end.
    postingGlobals(s).progress = [&](int, bool) {
        seen.push_back({stampsOf(r), nextNumber(r, "1000"), reader.count<GLTRANS>()});
    };
    runChecks(s, CheckRunKind::Print);
    jane.ui.done();
    ASSERT_GE(seen.size(), 2u);     // a step per employee, and the posting's own end
    const Stamps printedOnly{0, weekEmployees, 0, weekEmployees};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].stamps, printedOnly) << "step " << i;
        EXPECT_EQ(seen[i].next, Decimal(1004)) << "step " << i;
        EXPECT_EQ(seen[i].ledger, ledgerBefore) << "step " << i;
    }
    EXPECT_EQ(stampsOf(r), allPaid);
    EXPECT_GT(reader.count<GLTRANS>(), ledgerBefore);
}

} // namespace
} // namespace tespr
