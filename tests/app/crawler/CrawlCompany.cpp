#include "tests/app/crawler/CrawlCompany.h"

#include <stdexcept>
#include <string>

#include "tests/reports/definitions/TestFamily.h"
#include "core/host/tespr.h"
#include "core/library/Library.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/net/Net.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "tests/support/PostedCompany.h"

namespace tespr::crawler {
namespace {

namespace fs = std::filesystem;

void copyFolder(const fs::path& from, const fs::path& to)
{
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::replace);
}

// Library start-up once per program: the library's settings in the process's temporary folder.
void startLibrary()
{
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

Date demoDay()
{
    return Date::fromYmd(testing::posted::firstRunYear, testing::posted::firstRunMonth, testing::posted::secondRunDay);
}

void openClerkSession(Session& s, const fs::path& folder)
{
    startLibrary();
    s.setClock(std::make_shared<FixedClock>(demoDay()));
    // Pages and files the windows open are noted, not opened on this machine.
    s.setShell(std::make_shared<RecordingShell>());
    // Nothing the windows download leaves this machine (the company's federal values address among them).
    s.setHttp(makeLoopbackHttp());
    s.USERID = "DEM";
    if (int rc = openHostSession(s, folder.c_str()))
        throw std::runtime_error("cannot open the company in " + folder.string() + " (status " + std::to_string(rc) + ")");
}

const fs::path& templateCompany()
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

CompanyCopy::CompanyCopy() : folder_(TestCompany::makeFolder())
{
    fs::remove(folder_);
    copyFolder(templateCompany(), folder_);
    open();
}

CompanyCopy::~CompanyCopy()
{
    session_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void CompanyCopy::open()
{
    session_ = std::make_unique<Session>();
    openClerkSession(*session_, folder_);
}

std::unique_ptr<Session> CompanyCopy::openAnother()
{
    auto s = std::make_unique<Session>();
    openClerkSession(*s, folder_);
    return s;
}

void CompanyCopy::reset()
{
    session_.reset();
    fs::remove_all(folder_);
    copyFolder(templateCompany(), folder_);
    open();
}

} // namespace tespr::crawler
