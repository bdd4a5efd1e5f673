// The posted company: the demo company's set-up and week made by its own scripted steps, a third employee
// back at work with a week of his own, both batches posted from the payroll processing window and paid by
// two check runs of the paycheck printing window. Made once per build's test run (the posted_company
// fixture of CTest), or by the first test process that finds none; every test takes a copy.
#include "tests/support/PostedCompany.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/demo/Demo.h"
#include "checks/paychecks/Paychecks.h"
#include "core/host/tespr.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/Batches.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr::testing::posted {

namespace {

namespace fs = std::filesystem;

constexpr const char* shopAccount = "5100";   // the demo's shop labour account

using Step = int (*)(Session&, std::ostream&, std::ostream&);

// The federal values were fetched from a server that lived for that step only: the company's settings turn
// the fetch off, so that posting in January does not look for them again (nor any copy of the company).
int noFederalFetch(Session& s, std::ostream&, std::ostream& err)
{
    s.slot<FederalUpdateSettings>().server.clear();
    if (!IniFile(std::filesystem::path(suiteSettings(s).INIPATH) / "ZWSetup.ini").write("Norvane Tessaro", "FederalValuesServer", "")) {
        err << "the federal values server could not be turned off\n";
        return 1;
    }
    return 0;
}

// The laborer, inactive in the demo, back at work: the employee form's active box.
int laborerBack(Session& s, std::ostream& out, std::ostream& err)
{
    s.buffer<PREMP>().EmployeeID = laborer;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None) {
        err << "no employee " << laborer << "\n";
        return 1;
    }
    ScriptedClerk clerk(s);
    clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").choose("?PRE:STATUS", "1").press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "the laborer back at work", err))
        return 1;
    out << "employee " << laborer << ": active again\n";
    return 0;
}

// The laborer's week in the crew's batch: eight hours a day in the shop, through the timesheet form's
// Single Day tab.
int laborerWeek(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& form = ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", std::to_string(laborer)).choose("?CURRENTTAB", "&Single Day");
    const Date monday = timesheetModule(s).PERIODENDDATE - 5;
    for (int day = 0; day < 5; ++day) {
        form.press("?INSERT");
        ui.on("UpdatePRTimDetDaily")
            .type("?PRTD:Date", format(monday + day, "@d1"))
            .choose("?PRTD:DETAILTYPE", "G/L Account")
            .type("?PRTD:GLAccount", shopAccount)
            .type("?PRTD:REGHOURS", "8")
            .press("?OK");
    }
    form.press("?OK");
    const bool ok = clerk.run(
        [](Session& x) {
            auto& PRB = x.buffer<PRBATCH>();
            PRB.BatchID = 1;
            get(x, PRB::KEYBATCHID);
            clear(On<PRTIMHD>(x));
            UpdatePRTimHd(x);
        },
        InsertRecord, RequestCompleted, "the laborer's timesheet", err);
    if (!ok)
        return 1;
    out << "timesheet of employee " << laborer << ": 40 hours on account " << shopAccount << "\n";
    return 0;
}

// The clerk who prints the checks sees the pay on them, their stubs, register and vouchers.
int payRights(Session& s, std::ostream&, std::ostream& err)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None) {
        err << "no user row for " << s.USERID << "\n";
        return 1;
    }
    user.ViewPayAmounts = 1;
    return put(user) == err::None ? 0 : 1;
}

// The next batch posted from the payroll processing window.
int postNextWeek(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    clerk.script().on("BrowsePRBatch").pick(nextWeekBatch).press("?DASTAG").press("?POST").press("?CLOSE");
    clerk.script().expectMessage("Post Tagged Batches",
                                 "The timesheets of batch 2 will be posted.|Do you wish to post them now?");
    clerk.script().expectMessage("Posting Complete", "The timesheets of batch 2 have been posted.");
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, "posting of the next week", err))
        return 1;
    out << "batch 2 posted\n";
    return 0;
}

int unpaid(Session& s)
{
    int n = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        n += t.Paid == 0 && t.Voided == 0;
    return n;
}

// Every unpaid check printed and posted paid through the paycheck window: the paper checks on check stock,
// the direct deposits' vouchers on their paper, then plain paper again; the vouchers' e-mail, which the run
// offers next, is closed unsent.
int checkRun(Session& s, std::ostream& out, std::ostream& err)
{
    const int before = unpaid(s);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("PaycheckOptions").type("?DDCASHACCOUNT", checkingAccount).press("?PRINT");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("DDepPaperWindow").press("?CONTINUE");
    ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("EmailVouchers").close();
    if (!clerk.run(PaycheckOptions, 0, RequestCompleted, "check run", err))
        return 1;
    if (unpaid(s) != 0) {
        err << "check run: " << unpaid(s) << " of " << before << " checks are unpaid after it\n";
        return 1;
    }
    out << "check run: " << before << " checks printed and posted\n";
    return 0;
}

// What the header promises, so that a change to the demo's steps cannot leave the tests a thinner company:
// the carpenter's handwritten check and two vouchers, the manager's and the laborer's checks, all paid, and
// each run's voucher filed.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    std::map<UShort, int> paid;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        paid[t.EmployeeID] += t.Paid == 1;
    int vouchers = 0;
    for (auto& i : walk<IMAGES>(s, IMG::KEYRECORDID))
        vouchers += clip(i.CAPTION.view()).rfind("Voucher #", 0) == 0;
    if (paid != std::map<UShort, int>{{carpenter, 3}, {manager, 1}, {laborer, 1}} || vouchers != 2) {
        err << "posted company: not the checks and vouchers it should hold\n";
        return 1;
    }
    return 0;
}

// A clock that starts at 9:00 on a given day and runs: the windows' timers (the PDF generator's status
// window) go off as the clerk lets them, and the day stays the one the company's pay is dated.
class RunningClock : public Clock {
public:
    explicit RunningClock(Date day) : start_(FixedClock(day).now()), began_(std::chrono::steady_clock::now()) {}
    std::chrono::system_clock::time_point now() const override
    {
        return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::steady_clock::now() - began_);
    }
    bool usesLocalZone() const override { return false; }

private:
    std::chrono::system_clock::time_point start_;
    std::chrono::steady_clock::time_point began_;
};

int make(TestCompany& c, std::ostream& out, std::ostream& err)
{
    Session& s = c.session();
    s.setClock(std::make_shared<RunningClock>(Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay)));
    for (Step step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                      demoPayrollOptions, demoLedger, demoPayTypes, demoFederalValues, noFederalFetch, demoEmployees,
                      demoEmployeeRecords, laborerBack, demoTimesheets, demoOtherPay, laborerWeek, demoHandChecks,
                      demoPosting, demoDirectDeposit, payRights, checkRun})
        if (step(s, out, err) != 0)
            return 1;
    s.setClock(std::make_shared<RunningClock>(Date::fromYmd(firstRunYear, firstRunMonth, secondRunDay)));
    for (Step step : {postNextWeek, checkRun, promised})
        if (step(s, out, err) != 0)
            return 1;
    return 0;
}

// Held across processes while the company is made: the first process makes it, the others wait and copy.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + file.string());
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

constexpr const char* madeMark = "posted-company.made";

} // namespace

fs::path postedCompanyFolder()
{
    if (const char* env = std::getenv("TESPR_POSTED_COMPANY"); env && *env)
        return env;
    return TESPR_POSTED_COMPANY_DIR;
}

int makePostedCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    registerExports();
    fs::create_directories(folder);
    int rc;
    {
        TestCompany c(folder, false);
        Session& s = c.session();
        s.USERID = clerkUser;
        s.currentFolder = folder;
        suiteSettings(s).INIPATH = folder.string();
        installWindowServices(s);
        // The clerk logged on to the company, as the host signs her on: the posting reads who is on.
        if (signOnUser(s) != err::None) {
            err << "the clerk could not be signed on\n";
            return 1;
        }
        installPdfReports(s);
        // The printed pages are kept in memory and dropped: the tests read the posted rows.
        report::setPrinter(s, std::make_shared<report::RecordingPrinter>());
        try {
            rc = make(c, out, err);
        } catch (const std::exception& e) {
            err << "posted company: " << e.what() << "\n";
            rc = 1;
        }
    }
    return rc;
}

fs::path copyOfPostedCompany()
{
    static std::once_flag ready;
    const fs::path folder = postedCompanyFolder();
    std::call_once(ready, [&] {
        fs::create_directories(folder.parent_path());
        FolderLock lock(fs::path(folder.string() + ".lock"));
        if (fs::exists(folder / madeMark))
            return;
        const fs::path fresh = folder.string() + ".new";
        fs::remove_all(fresh);
        std::ostringstream out, err;
        if (makePostedCompany(fresh, out, err) != 0)
            throw std::runtime_error("the posted company could not be made:\n" + out.str() + err.str());
        std::ofstream(fresh / madeMark) << out.str();
        fs::remove_all(folder);
        fs::rename(fresh, folder);
    });
    const fs::path copy = TestCompany::makeFolder();
    fs::copy(folder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return copy;
}

} // namespace tespr::testing::posted
