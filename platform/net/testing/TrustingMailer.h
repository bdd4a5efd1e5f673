// The real SMTP client, told to trust the loopback servers' certificate (names and chains are still checked),
// for the tests and the demo that send through SmtpTestServer. It counts the reports it has handed on, so that
// a script can wait for the window to have been told.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/net/Net.h"

namespace tespr::testnet {

class TrustingMailer : public Mailer {
public:
    struct Timeouts {
        std::chrono::seconds connect, reply, reported;   // `reported` bounds waitReported
    };
    // `trusted`: a PEM file of the certificates to trust; none: the loopback servers' test certificate.
    TrustingMailer(std::shared_ptr<const Clock> clock, Timeouts timeouts, std::filesystem::path trusted = {});
    void sendAsync(const SmtpSettings& settings, MailMessage message, std::function<void(const MailResult&)> done) override;
    std::size_t pending() const override;
    // Waits (bounded) until n messages in all have been reported.
    bool waitReported(int n);

private:
    Timeouts timeouts_;
    std::filesystem::path trusted_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int reported_ = 0;
    // Last, so that it goes first: it reports what it still holds while the count is there to take it.
    std::unique_ptr<Mailer> inner_;
};

} // namespace tespr::testnet
