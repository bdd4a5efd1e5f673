#include "suite/tesdata/Session.h"

#include "platform/net/Net.h"
#include "platform/runtime/Shell.h"

namespace tespr {

Session::Session() : clock_(std::make_shared<SystemClock>()) {}
Session::~Session() = default;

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

} // namespace tespr
