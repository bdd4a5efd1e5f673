/*
 * Wraps the real mailer, replacing the caller's trusted certificates and timeouts in a copy of the
 * settings and counting the results passed back, which waitReported waits on.
 */
#include "platform/net/testing/TrustingMailer.h"

#include "platform/net/testing/LoopbackServers.h"

namespace tespr::testnet {

TrustingMailer::TrustingMailer(std::shared_ptr<const Clock> clock, Timeouts timeouts, std::filesystem::path trusted)
    : timeouts_(timeouts), trusted_(std::move(trusted)), inner_(makeSmtpMailer(std::move(clock)))
{
}

void TrustingMailer::sendAsync(const SmtpSettings& settings, MailMessage message,
                               std::function<void(const MailResult&)> done)
{
    SmtpSettings s = settings;
    s.trustedCertificates = trusted_.empty() ? std::filesystem::path(testCertificateFile()) : trusted_;
    s.connectTimeout = timeouts_.connect;
    s.timeout = timeouts_.reply;
    inner_->sendAsync(s, std::move(message), [this, done](const MailResult& r) {
        // Counted after the callback returns, so a waiter that wakes knows its effects are done;
        // the lock is not held while it runs.
        done(r);
        std::lock_guard lock(mutex_);
        ++reported_;
        cv_.notify_all();
    });
}

std::size_t TrustingMailer::pending() const { return inner_->pending(); }

bool TrustingMailer::waitReported(int n)
{
    std::unique_lock lock(mutex_);
    // n is a total since construction, not since this call; false means the time ran out.
    return cv_.wait_for(lock, timeouts_.reported, [&] { return reported_ >= n; });
}

} // namespace tespr::testnet
