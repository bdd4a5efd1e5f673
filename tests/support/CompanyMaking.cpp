// The making of the companies the tests copy: the clerk's session, the running clock, the posting and check
// run steps, and the once-per-run making behind a lock file beside the kept folder.
#include "tests/support/CompanyMaking.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/demo/Demo.h"
#include "checks/paychecks/Paychecks.h"
#include "core/host/tespr.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/Batches.h"

namespace tespr::testing::making {

namespace fs = std::filesystem;

namespace {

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

constexpr const char* madeMark = "company.made";

int unpaid(Session& s)
{
    int n = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        n += t.Paid == 0 && t.Voided == 0;
    return n;
}

UShort batchNumber(Session& s, const std::string& description)
{
    for (auto& b : walk<PRBATCH>(s, PRB::KEYBATCHID))
        if (clip(b.Description.view()) == description)
            return b.BatchID;
    return 0;
}

// The company made into `folder`.new and put in the folder's place with its mark.
int makeInto(const fs::path& folder, const Maker& make, std::ostream& out, std::ostream& err, const std::string& note)
{
    const fs::path fresh = folder.string() + ".new";
    fs::remove_all(fresh);
    if (make(fresh, out, err) != 0)
        return 1;
    std::ofstream(fresh / madeMark) << note;
    fs::remove_all(folder);
    fs::rename(fresh, folder);
    return 0;
}

} // namespace

int runSteps(Session& s, std::initializer_list<Step> steps, std::ostream& out, std::ostream& err)
{
    for (Step step : steps)
        if (step(s, out, err) != 0)
            return 1;
    return 0;
}

void clockFrom(Session& s, Date day) { s.setClock(std::make_shared<RunningClock>(day)); }

int asClerk(const fs::path& folder, const char* user, const std::function<int(Session&)>& make, std::ostream& err)
{
    registerExports();
    fs::create_directories(folder);
    TestCompany c(folder, false);
    Session& s = c.session();
    s.USERID = user;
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
        return make(s);
    } catch (const std::exception& e) {
        err << folder.filename().string() << ": " << e.what() << "\n";
        return 1;
    }
}

int postBatch(Session& s, const std::string& description, std::ostream& out, std::ostream& err)
{
    const std::string batch = "batch " + std::to_string(batchNumber(s, description));
    ScriptedClerk clerk(s);
    clerk.script().on("BrowsePRBatch").pick(description).press("?DASTAG").press("?POST").press("?CLOSE");
    clerk.script().expectMessage("Post Tagged Batches",
                                 "The timesheets of " + batch + " will be posted.|Do you wish to post them now?");
    clerk.script().expectMessage("Posting Complete", "The timesheets of " + batch + " have been posted.");
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, ("posting of " + description).c_str(), err))
        return 1;
    out << batch << " (" << description << ") posted\n";
    return 0;
}

int checkRun(Session& s, const char* account, bool vouchers, std::ostream& out, std::ostream& err)
{
    const int before = unpaid(s);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("PaycheckOptions").type("?DDCASHACCOUNT", account).press("?PRINT");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    if (vouchers)
        ui.on("DDepPaperWindow").press("?CONTINUE");
    ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    if (vouchers)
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

fs::path keptFolder(const char* variable, const char* built)
{
    if (const char* env = std::getenv(variable); env && *env)
        return env;
    return built;
}

fs::path copyOfMade(std::once_flag& ready, const fs::path& folder, const Maker& make, const char* what)
{
    std::call_once(ready, [&] {
        fs::create_directories(folder.parent_path());
        FolderLock lock(fs::path(folder.string() + ".lock"));
        if (fs::exists(folder / madeMark))
            return;
        std::ostringstream out, err;
        if (makeInto(folder, make, out, err, "made by a test process\n") != 0)
            throw std::runtime_error(std::string(what) + " could not be made:\n" + out.str() + err.str());
    });
    const fs::path copy = TestCompany::makeFolder();
    fs::copy(folder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return copy;
}

int fixtureMain(int argc, char** argv, const fs::path& kept, const Maker& make, const char* what)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : kept;
    fs::create_directories(folder.parent_path());
    FolderLock lock(fs::path(folder.string() + ".lock"));
    if (makeInto(folder, make, std::cout, std::cerr, "made by its CTest fixture\n") != 0)
        return 1;
    std::cout << what << ": " << folder.string() << "\n";
    return 0;
}

} // namespace tespr::testing::making
