// Web downloads and outgoing e-mail. Both go through small interfaces that the session hands out, so that
// tests can put loopback servers (or fakes) behind them. Certificates are always verified.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tespr {

class Clock;

// ---------------------------------------------------------------------------------------------------------
// HTTP

struct HttpOptions {
    std::chrono::seconds connectTimeout{20};
    // A transfer that moves fewer than lowSpeedBytes a second for lowSpeedTime has stalled and ends; a
    // slow but moving one may take as long as it needs, unless timeout (the whole transfer) is set.
    long lowSpeedBytes = 512;
    std::chrono::seconds lowSpeedTime{30};
    std::chrono::seconds timeout{0}; // 0 = no limit on the whole transfer
    bool followRedirects = true; // from https only to https
    // A redirect to another host name is refused unless allowed: the file must come from the server asked.
    bool allowOtherHosts = false;
    long maxRedirects = 5;
    std::uint64_t maxBytes = 256u << 20; // a larger body fails the transfer
    // Called between reads with the bytes received and the expected total (0 when unknown), so a wait
    // window can be redrawn; answering false stops the transfer.
    std::function<bool(std::uint64_t received, std::uint64_t total)> progress;
};

struct HttpStatus {
    bool ok = false;
    long httpCode = 0;  // 0 when no answer came
    std::string error;  // empty when ok
};

// Holds no state between calls, so one instance may serve several threads.
class Http {
public:
    virtual ~Http() = default;
    // Fetches url into target. The body goes to a temporary file in the target's folder and replaces the
    // target only when it arrived whole with a 2xx answer; on any failure the target is left as it was.
    virtual HttpStatus download(const std::string& url, const std::filesystem::path& target,
                                const HttpOptions& options = {}) = 0;
    // Fetches a small resource into memory (options.maxBytes should be small).
    virtual HttpStatus get(const std::string& url, std::string& body, const HttpOptions& options = {}) = 0;
};

std::unique_ptr<Http> makeHttp();
// The same transfers, to this machine only (127.0.0.1, ::1, localhost): any other address fails at once
// without a lookup or a connection. Sessions that must never reach the internet (tests) use it.
std::unique_ptr<Http> makeLoopbackHttp();

// ---------------------------------------------------------------------------------------------------------
// E-mail

struct MailAddress {
    std::string name;    // display name, may be empty or UTF-8
    std::string address; // local@domain
};

struct MailAttachment {
    std::filesystem::path path;
    std::string fileName;    // the name the recipient sees; empty = the path's file name
    std::string contentType; // empty = by extension
};

struct MailMessage {
    MailAddress from;
    std::vector<MailAddress> to;
    std::vector<MailAddress> cc;
    std::vector<MailAddress> bcc;
    std::string subject;
    std::string text; // plain text body (UTF-8)
    std::string html; // HTML alternative; empty = text only
    std::vector<MailAttachment> attachments;
};

// An address as mail servers take it in practice: a dot-atom local part ("+" and the other atext signs
// allowed) of at most 64 characters, "@", a host name of two or more labels whose last is a top-level domain
// of 2 to 63 letters.
bool practicalMailAddress(std::string_view address);
// Text that may stand in a header: no line break or other control character.
bool headerSafe(std::string_view text);

// Builds the message as sent: headers (non-ASCII words encoded, Date and Message-ID added), text and HTML
// alternatives as quoted-printable, attachments in base64, CRLF line ends. Bcc is not written. Returns
// false with the reason in error for a header value that would break the message (line breaks, an address
// that is not one) or an attachment that cannot be read.
bool buildMimeMessage(const MailMessage& message, std::chrono::system_clock::time_point date,
                      std::string& out, std::string& error);

enum class SmtpSecurity {
    StartTls,      // plain connect, then STARTTLS is required before anything else is sent
    ImplicitTls,   // TLS from the first byte (usually port 465)
    PlainLoopback, // no TLS, no authentication; only to a server on this machine (a test server)
};

struct SmtpSettings {
    std::string server;
    int port = 587;
    SmtpSecurity security = SmtpSecurity::StartTls;
    std::string user; // empty = no authentication
    std::string password;
    std::chrono::seconds connectTimeout{30};
    // A server that leaves a command (its greeting among them) unanswered this long is given up.
    std::chrono::seconds replyTimeout{30};
    std::chrono::seconds timeout{300};
    // For tests against a loopback server with its own certificate: a PEM file of the certificates to
    // trust instead of the system's. Verification of the chain and the host name stays on.
    std::filesystem::path trustedCertificates;
    // Once the sender sets it, its messages that have not begun are reported as not sent ("Cancelled");
    // one already on its way goes on.
    std::shared_ptr<const std::atomic<bool>> withdrawn;
};

struct MailResult {
    bool ok = false;
    std::string error; // curl's reason and the server's last reply when one came
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Queues the message for the server of settings and returns at once. The messages go out one after
    // the other on the mailer's own thread; done is called there (not on the caller's thread) once per
    // message, so a window posts the result back to its own queue.
    virtual void sendAsync(const SmtpSettings& settings, MailMessage message,
                           std::function<void(const MailResult&)> done) = 0;
    // Messages queued and not yet reported; the one being reported counts until its done returns.
    virtual std::size_t pending() const = 0;
};

// Dates the messages by clock. Destroying the mailer stops the message in transit and reports it and the
// waiting ones as failed.
std::unique_ptr<Mailer> makeSmtpMailer(std::shared_ptr<const Clock> clock);

} // namespace tespr
