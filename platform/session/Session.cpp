/*
 * Builds the session's outside effects on first use, so one set beforehand is kept, and supplies
 * the session's company and current folders to the path functions.
 */
#include "platform/session/Session.h"

#include "platform/data/Database.h"
#include "platform/net/Net.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Shell.h"

namespace tespr {

Session::Session() : clock_(std::make_shared<SystemClock>()) {}

// The data goes first, as it may still refer to the outside effects and the Ui.
Session::~Session() { releaseData(); }

// Needs an open database, as the pointer is not tested here; ui() tests it before calling.
void Session::settleWrites() { database()->settle(); }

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
    // The clock is handed over only when the mailer is built; a later setClock does not rebuild
    // it.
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

std::string clerkShownName(Session& s, const std::filesystem::path& file)
{
    return clerkShownName(std::filesystem::path(s.DATAPATH), file);
}

} // namespace tespr
