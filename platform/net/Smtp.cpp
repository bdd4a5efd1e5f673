// Outgoing mail over SMTP: a queue worked by one thread per mailer, one connection per message.
#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/CurlHandle.h"
#include "platform/net/Net.h"
#include "platform/runtime/Clock.h"

namespace tespr {
namespace {

bool isLoopbackHost(const std::string& host)
{
    // curl resolves "localhost" to the loopback itself, whatever the resolver says.
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

struct Job {
    SmtpSettings settings;
    std::string data; // the message as sent
    std::string from;
    std::vector<std::string> recipients;
    std::string error; // set when the message could not be built
    std::function<void(const MailResult&)> done;
};

struct Transfer {
    const std::string* data = nullptr;
    std::size_t offset = 0;
    std::string lastReply;
    const std::atomic<bool>* abort = nullptr;
};

size_t readBody(char* buffer, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = std::min(size * count, t.data->size() - t.offset);
    std::memcpy(buffer, t.data->data() + t.offset, n);
    t.offset += n;
    return n;
}

// Only the server's replies are looked at (for the error text); what we send, the password among it, is not.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // The QUIT after a refusal is answered too; the refusal is the text worth reporting.
    if (!line.empty() && (line.front() == '4' || line.front() == '5'))
        static_cast<Transfer*>(user)->lastReply = std::move(line);
    return 0;
}

int onSendProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

MailResult deliver(const Job& job, const std::atomic<bool>& abort)
{
    const SmtpSettings& s = job.settings;
    if (s.security == SmtpSecurity::PlainLoopback) {
        if (!s.user.empty() || !s.password.empty())
            return {false, "Authentication needs a TLS connection; the password was not sent"};
        if (!isLoopbackHost(s.server))
            return {false, "A mail server on the network needs STARTTLS or TLS"};
    }
    if (s.server.empty())
        return {false, "No mail server is set up"};

    auto h = curl::makeEasy();
    CURL* c = h.get();
    char errors[CURL_ERROR_SIZE] = {};
    const std::string host = s.server.find(':') != std::string::npos ? "[" + s.server + "]" : s.server;
    const std::string url = std::string(s.security == SmtpSecurity::ImplicitTls ? "smtps://" : "smtp://") +
                            host + ":" + std::to_string(s.port);
    const std::string from = "<" + job.from + ">";
    curl::List recipients;
    for (const auto& r : job.recipients)
        curl::append(recipients, "<" + r + ">");
    Transfer t;
    t.data = &job.data;
    t.abort = &abort;

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (s.security == SmtpSecurity::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); // never fall back to plain text
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string trusted = s.trustedCertificates.string();
    if (!trusted.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, trusted.c_str());
        curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    if (s.security != SmtpSecurity::PlainLoopback && !s.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(c, CURLOPT_READDATA, &t);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(job.data.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(s.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(s.timeout.count()));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max<std::int64_t>(1, s.replyTimeout.count())));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onSendProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return {true, {}};
    if (abort.load())
        return {false, "Cancelled"};
    std::string error = curl::describe(rc, errors);
    if (rc == CURLE_OPERATION_TIMEDOUT)
        error = "The mail server " + s.server + " did not answer in time (" + error + ")";
    if (!t.lastReply.empty())
        error += " (" + t.lastReply + ")";
    return {false, error};
}

class SmtpMailer : public Mailer {
public:
    explicit SmtpMailer(std::shared_ptr<const Clock> clock)
        : clock_(std::move(clock)), worker_([this] { run(); })
    {
    }

    ~SmtpMailer() override
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        abort_ = true;
        wake_.notify_all();
        worker_.join();
    }

    void sendAsync(const SmtpSettings& settings, MailMessage message,
                   std::function<void(const MailResult&)> done) override
    {
        Job job;
        job.settings = settings;
        job.done = std::move(done);
        if (buildMimeMessage(message, clock_->now(), job.data, job.error)) {
            job.from = message.from.address;
            for (const auto* list : {&message.to, &message.cc, &message.bcc})
                for (const auto& a : *list)
                    job.recipients.push_back(a.address);
        }
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_one();
    }

    std::size_t pending() const override
    {
        std::lock_guard lock(mutex_);
        return pending_;
    }

private:
    void run()
    {
        // A server hanging up while we write must fail the message, not end the program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        for (;;) {
            Job job;
            bool cancelled = false;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                job = std::move(queue_.front());
                queue_.pop_front();
                cancelled = stopping_;
            }
            MailResult result;
            if (cancelled || (job.settings.withdrawn && job.settings.withdrawn->load()))
                result = {false, "Cancelled"};
            else if (!job.error.empty())
                result = {false, job.error};
            else
                result = deliver(job, abort_);
            if (job.done)
                job.done(result);
            std::lock_guard lock(mutex_);
            --pending_;
        }
    }

    const std::shared_ptr<const Clock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::thread worker_; // last: it starts working in the constructor
};

} // namespace

std::unique_ptr<Mailer> makeSmtpMailer(std::shared_ptr<const Clock> clock)
{
    return std::make_unique<SmtpMailer>(std::move(clock));
}

} // namespace tespr
