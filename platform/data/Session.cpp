#include "platform/data/Session.h"

#include <sys/stat.h>

#include "platform/data/Database.h"
#include "platform/data/Errors.h"
#include "platform/net/Net.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Shell.h"

namespace tespr {

Session::Session() : clock_(std::make_shared<SystemClock>()) {}

Session::~Session()
{
    // Buffers and module data go before the database they may still refer to.
    slots_.clear();
    database_.reset();
}

int Session::openCompany(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        // The folder holds the payroll: only its owner may look in, whatever the umask says.
        const std::filesystem::path own = folder.has_filename() ? folder : folder.parent_path();
        if (own.has_parent_path())
            std::filesystem::create_directories(own.parent_path(), ec);
        ::mkdir(own.c_str(), 0700);
    }
    if (!std::filesystem::is_directory(folder, ec))
        return err::FileNotFound;
    int status = 0;
    auto db = openSqliteDatabase(folder / "company.db", &status);
    if (!db)
        return status;
    database_ = std::move(db);
    DATAPATH = folder.string();
    return 0;
}

void Session::closeCompany() { database_.reset(); }

void Session::settleWrites() { database_->settle(); }

Shell& Session::shell()
{
    if (!shell_)
        shell_ = std::make_shared<SystemShell>();
    return *shell_;
}

Http& Session::http()
{
    if (!http_)
        http_ = makeHttp();
    return *http_;
}

Mailer& Session::mailer()
{
    if (!mailer_)
        mailer_ = makeSmtpMailer(clock_);
    return *mailer_;
}

ClerkPath resolveClerkPath(Session& s, std::string_view typed, const std::vector<std::filesystem::path>& setupFolders)
{
    if (s.DATAPATH.empty())
        return {.refusal = "No company is open."};
    return resolveClerkPath(s.DATAPATH, typed, s.currentFolder, setupFolders);
}

} // namespace tespr
