/*
 * Makes the two template companies and gives each crawl a folder of its own copied from one of
 * them. postedCompany() and demoCompany() keep the template's path in a function static, so the
 * work behind it is done once per program. CompanyCopy opens a session on its copy, and reset()
 * puts the folder back from base(), which is the template until keep() has taken a snapshot. The
 * copy's session is closed before its folder is replaced or copied, and opened again afterwards.
 */
#include "tests/app/crawler/CrawlCompany.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/demo/Demo.h"

#include "tests/core/definitions/TestFamily.h"
#include "app/host/tespr.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/net/Net.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "tests/support/PostedCompany.h"

namespace tespr::crawler {
namespace {

namespace fs = std::filesystem;

// The program's own file tells one build from the next: a template made by an older build is made again.
std::string buildStamp(const fs::path& program)
{
    struct stat st {};
    if (::stat(program.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + program.string());
    // A file of 1000 bytes changed at second 5 and nanosecond 7 gives "1000-5-7", so a rebuild of
    // the same size still gets another stamp.
    return std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "-" +
           std::to_string(st.st_mtim.tv_nsec);
}

void buildTemplate(const fs::path& folder)
{
    Session s;
    openClerkSession(s, folder, dayOf(CompanyTemplate::Demo));
    std::ostringstream out, err;
    // The steps run in this order and the first status other than 0 ends the build, with all the
    // output so far in the exception.
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                      demoPayrollOptions, demoLedger, demoPayTypes, demoFederalValues, demoEmployees,
                      demoEmployeeRecords,
                      demoTimesheets, demoOtherPay, demoHandChecks})
        if (step(s, out, err) != 0)
            throw std::runtime_error("the demo company could not be made:\n" + out.str() + err.str());
    s.closeCompany();
}

void copyFolder(const fs::path& from, const fs::path& to)
{
    // Files found only in `to` would stay, so callers that need an exact copy remove the folder
    // first.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::replace);
}

// Library start-up once per program: the library's settings in the process's temporary folder.
void startLibrary()
{
    // The static's initialiser runs once even when threads meet here, and runs again at the next
    // call if it threw.
    static const bool started = [] {
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
        registerExports();
        testfamily::registerTestFamilyExports(ExportTable::instance());
        return true;
    }();
    (void)started;
}

} // namespace

Date dayOf(CompanyTemplate from)
{
    using namespace testing::posted;
    return from == CompanyTemplate::Posted ? Date::fromYmd(firstRunYear, firstRunMonth, secondRunDay)
                                           : Date::fromYmd(2025, 1, 15);
}

void openClerkSession(Session& s, const fs::path& folder, Date day)
{
    startLibrary();
    s.setClock(std::make_shared<FixedClock>(day));
    // Pages and files the windows open are noted, not opened on this machine.
    s.setShell(std::make_shared<RecordingShell>());
    // Nothing the windows download leaves this machine (the company's federal values address among them).
    s.setHttp(makeLoopbackHttp());
    s.USERID = "DEM";
    // The clock, shell and network are set before this call, so that opening the company already
    // works with them.
    if (int rc = openHostSession(s, folder.c_str()))
        throw std::runtime_error("cannot open the company in " + folder.string() + " (status " + std::to_string(rc) + ")");
}

const fs::path& postedCompany()
{
    // The posted company, made once per test run (the posted_company fixture), or by the first program
    // that finds none: its first copy is only how it is made and is dropped.
    static const fs::path folder = [] {
        const fs::path first = testing::posted::copyOfPostedCompany();
        std::error_code ec;
        fs::remove_all(first, ec);
        return testing::posted::postedCompanyFolder();
    }();
    return folder;
}

const fs::path& demoCompany()
{
    static const fs::path folder = [] {
        // The link gives the program's real path, so the template lies beside it whatever the
        // current folder is.
        const fs::path program = fs::read_symlink("/proc/self/exe");
        const fs::path home = program.parent_path();
        const std::string stamp = buildStamp(program);
        const fs::path made = home / ("crawler-company-" + stamp);
        // The lock's name has a dot where the templates have a dash, so the sweep below does not
        // remove it.
        const int lock = ::open((home / "crawler-company.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock the crawler's template company");
        try {
            // Asked under the lock: a program that waited for another finds the marker and builds
            // nothing.
            if (!fs::exists(made / "complete")) {
                // Templates of older builds go.
                for (const auto& e : fs::directory_iterator(home))
                    if (e.path().filename().string().starts_with("crawler-company-"))
                        fs::remove_all(e.path());
                // Built under another name and renamed once marked complete, so a build that
                // breaks off never stands under the final name; its remains match the sweep's
                // prefix.
                const fs::path building = home / ("crawler-company-" + stamp + ".building");
                fs::remove_all(building);
                fs::create_directories(building);
                fs::permissions(building, fs::perms::owner_all, fs::perm_options::replace);
                buildTemplate(building);
                std::ofstream(building / "complete") << stamp << "\n";
                fs::rename(building, made);
            }
        } catch (...) {
            ::close(lock);
            throw;
        }
        ::close(lock);
        return made;
    }();
    return folder;
}

const fs::path& templateCompany(CompanyTemplate from)
{
    return from == CompanyTemplate::Posted ? postedCompany() : demoCompany();
}

CompanyCopy::CompanyCopy(CompanyTemplate from) : from_(from), folder_(TestCompany::makeFolder())
{
    // fs::remove takes an empty folder only and throws for a full one; copyFolder() then makes it
    // anew.
    fs::remove(folder_);
    copyFolder(templateCompany(from_), folder_);
    open();
}

CompanyCopy::~CompanyCopy()
{
    session_.reset();
    // With an error code the removals do not throw, as a destructor must not.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    if (!kept_.empty())
        fs::remove_all(kept_, ec);
}

void CompanyCopy::open()
{
    session_ = std::make_unique<Session>();
    openClerkSession(*session_, folder_, day());
}

std::unique_ptr<Session> CompanyCopy::openAnother()
{
    // The caller owns this session. reset() and keep() close only session_, so let this one go
    // before calling them.
    auto s = std::make_unique<Session>();
    openClerkSession(*s, folder_, day());
    return s;
}

const fs::path& CompanyCopy::base() const { return kept_.empty() ? templateCompany(from_) : kept_; }

void CompanyCopy::reset()
{
    // References taken from session() end here. The folder is removed whole, since files the
    // windows added would survive a copy over it.
    session_.reset();
    fs::remove_all(folder_);
    copyFolder(base(), folder_);
    open();
}

void CompanyCopy::keep()
{
    // Closed, so that the database file holds all its log has.
    session_.reset();
    // A second keep() replaces the first snapshot.
    kept_ = folder_.string() + ".kept";
    fs::remove_all(kept_);
    copyFolder(folder_, kept_);
    open();
}

void CompanyCopy::forget()
{
    // The working folder stays as it is; only what the next reset() puts back changes.
    if (kept_.empty())
        return;
    std::error_code ec;
    fs::remove_all(kept_, ec);
    kept_.clear();
}

} // namespace tespr::crawler
