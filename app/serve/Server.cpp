#include "app/serve/Server.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sodium.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/serve/BrowserUi.h"
#include "app/serve/CompanyFiles.h"
#include "app/serve/FileRights.h"
#include "app/serve/Menu.h"
#include "app/serve/SessionProcess.h"
#include "app/serve/StateJson.h"
#include "core/host/tespr.h"
#include "core/library/Library.h"
#include "platform/data/Database.h"
#include "platform/data/Session.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/JsonText.h"
#include "platform/window/Window.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* cookieName = "tespr_session";
constexpr const char* csrfHeader = "X-CSRF-Token";
constexpr std::size_t maxRequest = 1 << 20;         // an action or a sign-in is a few hundred bytes
constexpr std::size_t maxUpload = 50u << 20;
constexpr const char* uploadPath = "/api/files/upload";
constexpr const char* notYours = "your rights do not let you open that";

std::string randomHex()
{
    unsigned char bytes[32];   // 256 bits
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

bool sameSecret(const std::string& a, const std::string& b)
{
    return !a.empty() && a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The value of one cookie in a Cookie header; empty when it is not there.
std::string cookieIn(const std::string& header, const std::string& name)
{
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find(';', at);
        if (end == std::string::npos)
            end = header.size();
        std::string part = header.substr(at, end - at);
        part.erase(0, part.find_first_not_of(' '));
        if (part.size() > name.size() && part.compare(0, name.size(), name) == 0 && part[name.size()] == '=')
            return part.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

std::string cookie(const httplib::Request& req, const std::string& name)
{
    return cookieIn(req.get_header_value("Cookie"), name);
}

// The host as a URL and a Host header name it: an IPv6 address in brackets.
std::string hostName(const std::string& host)
{
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

void text(httplib::Response& res, int status, const std::string& body)
{
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
}

void sendJson(httplib::Response& res, int status, const json& body)
{
    res.status = status;
    res.set_content(jsonText(body), "application/json");
}

// A download's name in both forms a browser reads: plain ASCII, and UTF-8 percent-encoded.
std::string attachment(const std::string& name)
{
    std::string plain, encoded;
    for (unsigned char c : name) {
        plain += c >= 0x20 && c < 0x7f && c != '"' && c != '\\' ? char(c) : '_';
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            encoded += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

// Streams a file as the answer; false when it cannot be opened.
bool sendFile(httplib::Response& res, const fs::path& path, const std::string& type, const std::string& name)
{
    auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!*in || ec)
        return false;
    res.status = 200;
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Disposition", attachment(name));
    res.set_content_provider(size, type, [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        char buffer[64 * 1024];
        in->seekg(static_cast<std::streamoff>(offset));
        while (length > 0) {
            in->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
            auto got = static_cast<std::size_t>(in->gcount());
            if (got == 0 || !sink.write(buffer, got))
                return false;
            length -= got;
        }
        return true;
    });
    return true;
}

std::optional<std::string> readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of the clerk's own (0700) for printed PDFs and rendered pages, in the process's private one.
fs::path privateFolder()
{
    std::string pattern = (processTempFolder() / "clerk-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no private folder for the clerk");
    return pattern;
}

} // namespace

struct Clerk;

// The front: not in an unnamed namespace, as the clerk and the server hold its connections.
inline namespace front {

// ---- The front: every connection lives on one thread; a worker sees only a request that arrived whole.

constexpr std::size_t maxHead = 16 << 10;
constexpr std::size_t highWater = 1 << 20;          // a worker writing more waits for the client to take it
constexpr std::size_t maxEventBacklog = 8 << 20;    // an event stream this far behind is dropped
constexpr int maxKeptRequests = 1000;

struct Front;
void wakeFront(Front& f);

// One client connection. The loop alone reads and owns the socket; workers and event streams only
// append to `out` under `mu`.
struct Conn {
    int fd = -1;
    SSL* ssl = nullptr;
    std::string peer, local;
    int peerPort = 0, localPort = 0;
    Front* front = nullptr;

    // The loop's alone.
    enum class Phase { Head, Body, Busy, Events, Closing } phase = Phase::Head;
    std::string in;
    std::size_t headEnd = 0;        // past the head's blank line, once it came
    std::string head;               // the head as a worker gets it
    Clock::time_point deadline;     // the head or the body must have come by then
    bool chunked = false;
    std::uint64_t length = 0, limit = 0, bodyTotal = 0;
    std::size_t chunkAt = 0;        // where the chunk parser stands, from headEnd
    bool inTrailer = false;
    bool peerDone = false;          // the client sent all it will
    bool closeAfter = false;        // the client asked to close after this request
    bool expectContinue = false;
    bool sslWantsWrite = false;
    bool unread = false;            // refused from its head: nothing more is read from it
    int served = 0;
    std::uint32_t armed = 0;

    // Shared.
    std::mutex mu;
    std::condition_variable drained;
    std::string out;
    Clock::time_point holdUntil{};  // nothing is sent before
    Clock::time_point lastProgress = Clock::now();
    bool endAfterOut = false;
    bool dropped = false;           // too slow to take what it is sent: the loop closes it
    bool gone = false;

    // An event stream's bytes; false once the stream is to end.
    bool push(const std::string& data);
    // The stream is done: closed once what is queued is sent.
    void end();
    // A worker's or an event stream's bytes; false once the connection is gone or the client stopped
    // taking what it was sent.
    bool queue(const char* data, std::size_t n, std::chrono::milliseconds patience);
};

// A request handed to a worker, and what the handlers note on it.
struct Job {
    std::shared_ptr<Conn> conn;
    std::string request;
    bool close = false;
    bool tooLarge = false;
    std::shared_ptr<Clerk> events;    // the answer turns into this clerk's event stream
};

thread_local Job* currentJob = nullptr;

// The request being answered on this thread was cut off at its head: its body was over the limit.
bool bodyTooLarge() { return currentJob && currentJob->tooLarge; }

// The answer goes out no sooner than `delay` from now; the worker is free meanwhile.
void holdAnswer(std::chrono::milliseconds delay)
{
    if (!currentJob)
        return;
    std::lock_guard lock(currentJob->conn->mu);
    currentJob->conn->holdUntil = Clock::now() + delay;
}

// Reaches httplib's request handling over a stream of our own.
class Router : public httplib::Server {
public:
    using httplib::Server::process_request;
    // Content providers run only while this names a socket.
    void serving(int fd) { svr_sock_ = fd; }
};

class JobStream : public httplib::Stream {
public:
    JobStream(Job& job, std::chrono::milliseconds patience) : job_(job), patience_(patience) {}
    bool is_readable() const override { return at_ < job_.request.size(); }
    bool is_writable() const override
    {
        std::lock_guard lock(job_.conn->mu);
        return !job_.conn->gone;
    }
    ssize_t read(char* ptr, size_t size) override
    {
        size = std::min(size, job_.request.size() - at_);
        std::memcpy(ptr, job_.request.data() + at_, size);
        at_ += size;
        return static_cast<ssize_t>(size);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        return job_.conn->queue(ptr, size, patience_) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = job_.conn->peer;
        port = job_.conn->peerPort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = job_.conn->local;
        port = job_.conn->localPort;
    }
    socket_t socket() const override { return job_.conn->fd; }

private:
    Job& job_;
    std::chrono::milliseconds patience_;
    std::size_t at_ = 0;
};

std::string chunk(const std::string& data)
{
    char size[24];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

std::string eventChunk(const char* event, const std::string& data)
{
    return chunk(std::string("event: ") + event + "\ndata: " + data + "\n\n");
}

std::string plainAnswer(int status, const char* reason, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string trimmed(std::string_view v)
{
    const auto b = v.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    const auto e = v.find_last_not_of(" \t");
    return std::string(v.substr(b, e - b + 1));
}

std::string addressOf(const sockaddr_storage& a, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
        // An IPv4 client of a dual-stack socket counts as its IPv4 address.
        if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr))
            return std::string(text).substr(7);
    }
    return text;
}

bool Conn::queue(const char* data, std::size_t n, std::chrono::milliseconds patience)
{
    std::unique_lock lock(mu);
    if (gone)
        return false;
    if (out.empty())
        lastProgress = Clock::now();
    out.append(data, n);
    if (out.size() <= highWater)
        return true;
    lock.unlock();
    wakeFront(*front);
    lock.lock();
    // A large answer: the worker waits for the client to take some, but not on a client that takes nothing.
    while (!gone && out.size() > highWater) {
        const auto since = lastProgress;
        if (drained.wait_until(lock, std::max(since, holdUntil) + patience) == std::cv_status::timeout &&
            lastProgress == since && out.size() > highWater) {
            dropped = true;
            return false;
        }
    }
    return !gone;
}

bool Conn::push(const std::string& data)
{
    {
        std::lock_guard lock(mu);
        if (gone || dropped || endAfterOut)
            return false;
        if (out.size() > maxEventBacklog) {
            dropped = true;     // the browser reconnects and gets the whole state
            return false;
        }
        if (out.empty())
            lastProgress = Clock::now();
        out += data;
    }
    wakeFront(*front);
    return true;
}

void Conn::end()
{
    {
        std::lock_guard lock(mu);
        endAfterOut = true;
    }
    wakeFront(*front);
}

struct Front {
    Router& router;
    SSL_CTX* tls;
    int workerCount, maxPerAddress;
    std::chrono::milliseconds headerTimeout, bodyTimeout;
    std::function<std::uint64_t(std::string_view path)> limitOf;
    std::function<void(Job&)> openEvents;       // a worker, once an event stream's head is written
    // Whether a request's body may be read, judged from its head alone: a status of 0, or the refusal
    // that is answered instead, the body left unread and the connection closed.
    struct Head {
        std::string_view method, target, cookie, csrf;
    };
    struct Verdict {
        int status = 0;
        const char* reason = "";
        std::string why;
    };
    std::function<Verdict(const Head&)> admitBody;

    int listenFd = -1, epfd = -1, wakeFd = -1;
    std::atomic<bool> stopping{false};
    bool acceptPaused = false;
    std::map<int, std::shared_ptr<Conn>> conns;
    std::map<std::string, int> perAddress;

    std::mutex jobsMu;
    std::condition_variable jobsCv;
    std::deque<Job> jobs;
    bool jobsClosed = false;
    struct Done {
        std::shared_ptr<Conn> conn;
        bool keep, events;
    };
    std::mutex doneMu;
    std::vector<Done> done;
    std::vector<std::thread> pool;

    Front(Router& r, SSL_CTX* t, const ServeOptions& o)
        : router(r), tls(t), workerCount(o.workers), maxPerAddress(o.maxPerAddress), headerTimeout(o.headerTimeout),
          bodyTimeout(o.bodyTimeout)
    {
        epfd = ::epoll_create1(EPOLL_CLOEXEC);
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epfd < 0 || wakeFd < 0)
            throw std::runtime_error("the server cannot watch its connections");
    }

    ~Front()
    {
        for (int fd : {listenFd, epfd, wakeFd})
            if (fd >= 0)
                ::close(fd);
    }

    void wake()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
    }

    // The port bound; -1 when the address cannot be bound.
    int bind(const std::string& host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
            return -1;
        for (addrinfo* a = found; a && listenFd < 0; a = a->ai_next) {
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0)
                continue;
            int yes = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0)
                listenFd = fd;
            else
                ::close(fd);
        }
        ::freeaddrinfo(found);
        if (listenFd < 0)
            return -1;
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        int bound = 0;
        addressOf(a, bound);
        router.serving(listenFd);
        return bound;
    }

    void watch(int fd, std::uint32_t events, int op = EPOLL_CTL_ADD)
    {
        epoll_event e{};
        e.events = events;
        e.data.fd = fd;
        ::epoll_ctl(epfd, op, fd, &e);
    }

    // Serves until stop(); every connection is closed and every worker ended on return.
    void run()
    {
        for (int i = 0; i < std::max(1, workerCount); ++i)
            pool.emplace_back([this] { work(); });
        watch(listenFd, EPOLLIN);
        watch(wakeFd, EPOLLIN);
        std::vector<epoll_event> events(512);
        while (!stopping) {
            int n = ::epoll_wait(epfd, events.data(), static_cast<int>(events.size()), 100);
            for (int i = 0; i < n; ++i) {
                const int fd = events[i].data.fd;
                if (fd == listenFd) {
                    accept();
                } else if (fd == wakeFd) {
                    std::uint64_t count;
                    [[maybe_unused]] auto got = ::read(wakeFd, &count, sizeof count);
                } else if (auto it = conns.find(fd); it != conns.end()) {
                    auto conn = it->second;
                    if (events[i].events & EPOLLERR)
                        close(conn);
                    else
                        ready(conn, events[i].events);
                }
            }
            takeDone();
            sweep();
        }
        router.serving(INVALID_SOCKET);   // content providers still running give up
        {
            std::lock_guard lock(jobsMu);
            jobsClosed = true;
        }
        jobsCv.notify_all();
        while (!conns.empty())
            close(conns.begin()->second);
        for (auto& t : pool)
            t.join();
        pool.clear();
    }

    void stop()
    {
        stopping = true;
        wake();
    }

    void accept()
    {
        for (;;) {
            sockaddr_storage a{};
            socklen_t len = sizeof a;
            int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&a), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Out of descriptors: stop taking connections until some close.
                    acceptPaused = true;
                    watch(listenFd, 0, EPOLL_CTL_MOD);
                }
                return;
            }
            auto conn = std::make_shared<Conn>();
            conn->fd = fd;
            conn->front = this;
            conn->peer = addressOf(a, conn->peerPort);
            int& from = perAddress[conn->peer];
            if (from >= maxPerAddress) {
                if (!tls) {
                    const std::string refusal = plainAnswer(503, "Service Unavailable",
                                                            "too many connections from this address");
                    [[maybe_unused]] auto sent = ::send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
                }
                ::close(fd);
                continue;
            }
            ++from;
            sockaddr_storage l{};
            len = sizeof l;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&l), &len);
            conn->local = addressOf(l, conn->localPort);
            int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            if (tls) {
                conn->ssl = SSL_new(tls);
                if (!conn->ssl || SSL_set_fd(conn->ssl, fd) != 1) {
                    if (conn->ssl)
                        SSL_free(conn->ssl);
                    --from;
                    ::close(fd);
                    continue;
                }
                SSL_set_mode(conn->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
                SSL_set_accept_state(conn->ssl);
            }
            conn->deadline = Clock::now() + headerTimeout;
            conns[fd] = conn;
            conn->armed = EPOLLIN | EPOLLRDHUP;
            watch(fd, conn->armed);
        }
    }

    void close(std::shared_ptr<Conn> c)   // a copy: the map's may be the last
    {
        auto it = conns.find(c->fd);
        if (it == conns.end() || it->second != c)
            return;
        conns.erase(it);
        ::epoll_ctl(epfd, EPOLL_CTL_DEL, c->fd, nullptr);
        if (c->ssl)
            SSL_free(c->ssl);
        c->ssl = nullptr;
        ::close(c->fd);
        if (--perAddress[c->peer] <= 0)
            perAddress.erase(c->peer);
        {
            std::lock_guard lock(c->mu);
            c->gone = true;
        }
        c->drained.notify_all();
        if (acceptPaused) {
            acceptPaused = false;
            watch(listenFd, EPOLLIN, EPOLL_CTL_MOD);
        }
    }

    // How many more bytes the connection's phase lets the loop read.
    std::size_t room(const Conn& c) const
    {
        if (c.unread)
            return 0;
        switch (c.phase) {
        case Conn::Phase::Head:
            return c.in.size() <= maxHead ? maxHead + 1 - c.in.size() : 0;
        case Conn::Phase::Body: {
            const std::uint64_t most = c.headEnd + c.limit + (64 << 10);
            return c.in.size() < most ? static_cast<std::size_t>(most - c.in.size()) : 0;
        }
        case Conn::Phase::Busy:
            return c.in.size() < maxHead ? maxHead - c.in.size() : 0;   // the next request's head
        default:
            return 64 << 10;    // read and dropped: an event stream's client or a closing one sends nothing of use
        }
    }

    // Reads what has come; false when the connection failed.
    bool fill(Conn& c)
    {
        const bool keep = c.phase != Conn::Phase::Events && c.phase != Conn::Phase::Closing;
        std::size_t left = room(c);
        char buffer[16 << 10];
        while (left > 0 && !c.peerDone) {
            const std::size_t want = std::min(left, sizeof buffer);
            ssize_t n;
            if (c.ssl) {
                ERR_clear_error();
                int r = SSL_read(c.ssl, buffer, static_cast<int>(want));
                if (r <= 0) {
                    switch (SSL_get_error(c.ssl, r)) {
                    case SSL_ERROR_WANT_READ:
                        return true;
                    case SSL_ERROR_WANT_WRITE:
                        c.sslWantsWrite = true;
                        return true;
                    case SSL_ERROR_ZERO_RETURN:
                        c.peerDone = true;
                        return true;
                    default:
                        return false;
                    }
                }
                c.sslWantsWrite = false;
                n = r;
            } else {
                n = ::recv(c.fd, buffer, want, 0);
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    return errno == EAGAIN || errno == EWOULDBLOCK;
                }
                if (n == 0) {
                    c.peerDone = true;
                    return true;
                }
            }
            if (keep)
                c.in.append(buffer, static_cast<std::size_t>(n));
            left -= static_cast<std::size_t>(n);
        }
        return true;
    }

    void ready(const std::shared_ptr<Conn>& c, std::uint32_t events)
    {
        if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) {
            if (!fill(*c))
                return close(c);
            if ((c->phase == Conn::Phase::Events || c->phase == Conn::Phase::Closing) && c->peerDone)
                return close(c);
            advance(c);
            if (!isOpen(c))
                return;
            if ((events & EPOLLHUP) && c->peerDone && c->phase != Conn::Phase::Busy)
                return close(c);
        }
        if ((events & EPOLLOUT) || c->sslWantsWrite)
            flush(c);
        if (isOpen(c))
            arm(*c);
    }

    bool isOpen(const std::shared_ptr<Conn>& c) const
    {
        auto it = conns.find(c->fd);
        return it != conns.end() && it->second == c;
    }

    // Closes once what is queued is sent.
    void finish(const std::shared_ptr<Conn>& c)
    {
        {
            std::lock_guard lock(c->mu);
            c->endAfterOut = true;
        }
        flush(c);
    }

    // Refuses what the loop cannot hand on, and closes once that is sent.
    void refuse(const std::shared_ptr<Conn>& c, int status, const char* reason, const std::string& why)
    {
        c->phase = Conn::Phase::Closing;
        c->deadline = Clock::now() + std::min<std::chrono::milliseconds>(headerTimeout, 2s);
        {
            std::lock_guard lock(c->mu);
            if (c->out.empty())
                c->lastProgress = Clock::now();
            c->out += plainAnswer(status, reason, why);
            c->endAfterOut = true;
        }
        flush(c);
    }

    // Reads the head; false when it is refused.
    bool parseHead(const std::shared_ptr<Conn>& c, std::size_t end)
    {
        Conn& k = *c;
        std::string_view all(k.in.data(), end);
        std::size_t at = all.find("\r\n");
        std::string_view line = all.substr(0, at);
        // Method, target, version: one space apart.
        const auto s1 = line.find(' '), s2 = line.rfind(' ');
        if (s1 == std::string_view::npos || s1 == s2 || line.substr(s1 + 1, s2 - s1 - 1).find(' ') != std::string_view::npos ||
            !line.substr(s2 + 1).starts_with("HTTP/1.")) {
            refuse(c, 400, "Bad Request", "not an HTTP/1 request");
            return false;
        }
        const std::string target(line.substr(s1 + 1, s2 - s1 - 1));
        const std::string path = target.substr(0, target.find('?'));
        const bool http10 = line.substr(s2 + 1) == "HTTP/1.0";
        std::string head(line);
        head += "\r\n";
        std::optional<std::uint64_t> length;
        bool chunked = false, te = false, expect = false, closing = http10, keepAlive = false;
        std::string cookies, csrf;
        while (at + 2 < end) {
            const std::size_t next = std::min(all.find("\r\n", at + 2), end);
            std::string_view h = all.substr(at + 2, next - at - 2);
            at = next;
            const auto colon = h.find(':');
            if (h.empty() || h[0] == ' ' || h[0] == '\t' || colon == std::string_view::npos || colon == 0 ||
                h.substr(0, colon).find_first_of(" \t") != std::string_view::npos) {
                refuse(c, 400, "Bad Request", "a header line is malformed");
                return false;
            }
            const std::string name = lower(h.substr(0, colon));
            const std::string value = trimmed(h.substr(colon + 1));
            if (name == "content-length") {
                if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos ||
                    (length && *length != std::stoull(value))) {
                    refuse(c, 400, "Bad Request", "the Content-Length is no length");
                    return false;
                }
                length = std::stoull(value);
            } else if (name == "transfer-encoding") {
                te = true;
                chunked = lower(value) == "chunked";
            } else if (name == "expect") {
                expect = lower(value) == "100-continue";
                continue;   // answered here, not by the handler
            } else if (name == "connection") {
                closing = closing || lower(value) == "close";
                keepAlive = lower(value) == "keep-alive";
            } else if (name == "accept-encoding" && path == "/api/events") {
                continue;   // the stream's chunks go out as they are
            } else if (name == "cookie") {
                cookies += (cookies.empty() ? "" : "; ") + value;
            } else if (name == "x-csrf-token") {
                csrf = value;
            }
            head.append(h);
            head += "\r\n";
        }
        head += "\r\n";
        if (te && (!chunked || length)) {
            refuse(c, 400, "Bad Request", "only a chunked body, and without a length");
            return false;
        }
        if (http10 && keepAlive)
            closing = false;
        k.head = std::move(head);
        k.headEnd = end + 4;
        k.chunked = chunked;
        k.length = length.value_or(0);
        k.limit = limitOf(path);
        k.chunkAt = 0;
        k.bodyTotal = 0;
        k.inTrailer = false;
        k.closeAfter = closing;
        k.expectContinue = expect && (chunked || k.length > 0);
        // A body is read only for a request its head shows may send one: no one can make the server take
        // in megabytes before anything about the sender is known.
        if ((chunked || k.length > 0) && admitBody) {
            Verdict v = admitBody({line.substr(0, s1), target, cookies, csrf});
            if (v.status != 0) {
                k.unread = true;
                refuse(c, v.status, v.reason, v.why);
                return false;
            }
        }
        return true;
    }

    enum class Body { More, Ready, TooLarge, Bad };

    // Walks the chunks that came; where it stands is kept between calls.
    Body chunks(Conn& k)
    {
        const std::string_view body = std::string_view(k.in).substr(k.headEnd);
        for (;;) {
            const auto eol = body.find("\r\n", k.chunkAt);
            if (eol == std::string_view::npos)
                return body.size() - k.chunkAt > 1024 ? Body::Bad : Body::More;
            std::string_view line = body.substr(k.chunkAt, eol - k.chunkAt);
            if (k.inTrailer) {
                k.chunkAt = eol + 2;
                if (line.empty())
                    return Body::Ready;
                continue;
            }
            line = line.substr(0, line.find(';'));
            const std::string size = trimmed(line);
            if (size.empty() || size.size() > 15 || size.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return Body::Bad;
            const std::uint64_t n = std::stoull(size, nullptr, 16);
            if (n == 0) {
                k.inTrailer = true;
                k.chunkAt = eol + 2;
                continue;
            }
            if (k.bodyTotal + n > k.limit)
                return Body::TooLarge;
            if (body.size() < eol + 2 + n + 2)
                return Body::More;
            if (body.substr(eol + 2 + n, 2) != "\r\n")
                return Body::Bad;
            k.bodyTotal += n;
            k.chunkAt = eol + 2 + n + 2;
        }
    }

    // Takes the requests that came whole, one at a time.
    void advance(const std::shared_ptr<Conn>& c)
    {
        Conn& k = *c;
        const auto now = Clock::now();
        if (k.phase == Conn::Phase::Head) {
            while (k.in.starts_with("\r\n"))
                k.in.erase(0, 2);
            const auto end = k.in.find("\r\n\r\n");
            if (end == std::string::npos || end + 4 > maxHead) {
                if (k.in.size() > maxHead)
                    return refuse(c, 431, "Request Header Fields Too Large", "the request's head is too large");
                if (k.peerDone)
                    finish(c);
                return;
            }
            if (!parseHead(c, end))
                return;
            k.phase = Conn::Phase::Body;
            k.deadline = now + bodyTimeout;
            if (k.length > k.limit)
                return dispatch(c, k.head, true);
            if (k.expectContinue) {
                std::lock_guard lock(k.mu);
                if (k.out.empty())
                    k.lastProgress = now;
                k.out += "HTTP/1.1 100 Continue\r\n\r\n";
            }
        }
        if (k.phase != Conn::Phase::Body)
            return;
        std::size_t bodyEnd = 0;
        if (k.chunked) {
            switch (chunks(k)) {
            case Body::Ready:
                bodyEnd = k.headEnd + k.chunkAt;
                break;
            case Body::TooLarge:
                return dispatch(c, k.head, true);
            case Body::Bad:
                return refuse(c, 400, "Bad Request", "the chunked body is malformed");
            case Body::More:
                if (k.peerDone)
                    finish(c);
                return;
            }
        } else if (k.in.size() >= k.headEnd + k.length) {
            bodyEnd = static_cast<std::size_t>(k.headEnd + k.length);
        } else {
            if (k.peerDone)
                finish(c);
            return;
        }
        std::string request = k.head;
        request.append(k.in, k.headEnd, bodyEnd - k.headEnd);
        k.in.erase(0, bodyEnd);
        dispatch(c, std::move(request), false);
    }

    void dispatch(const std::shared_ptr<Conn>& c, std::string request, bool tooLarge)
    {
        c->phase = Conn::Phase::Busy;
        ++c->served;
        Job job;
        job.conn = c;
        job.request = std::move(request);
        job.tooLarge = tooLarge;
        // A body left unread ends the connection after the answer.
        job.close = tooLarge || c->closeAfter || c->served >= maxKeptRequests || stopping;
        {
            std::lock_guard lock(jobsMu);
            jobs.push_back(std::move(job));
        }
        jobsCv.notify_one();
    }

    void work()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(jobsMu);
                jobsCv.wait(lock, [&] { return jobsClosed || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            currentJob = &job;
            JobStream stream(job, bodyTimeout);
            bool closed = job.close, ok = false;
            try {
                ok = router.process_request(stream, job.close, closed, {});
            } catch (const std::exception&) {
                ok = false;
            }
            currentJob = nullptr;
            if (job.events)
                openEvents(job);
            {
                std::lock_guard lock(doneMu);
                done.push_back({job.conn, ok && !closed && !job.close, job.events != nullptr});
            }
            wake();
        }
    }

    void takeDone()
    {
        std::vector<Done> list;
        {
            std::lock_guard lock(doneMu);
            list.swap(done);
        }
        for (auto& d : list) {
            auto& c = d.conn;
            if (!isOpen(c))
                continue;
            if (d.events) {
                c->phase = Conn::Phase::Events;
            } else if (d.keep && !stopping) {
                c->phase = Conn::Phase::Head;
                c->headEnd = 0;
                c->deadline = Clock::now() + headerTimeout;
                // A request may already wait behind this one, or in the TLS layer's buffer.
                if (!fill(*c)) {
                    close(c);
                    continue;
                }
                advance(c);
            } else {
                std::lock_guard lock(c->mu);
                c->endAfterOut = true;
            }
            if (isOpen(c)) {
                flush(c);
                if (isOpen(c))
                    arm(*c);
            }
        }
    }

    // Sends what is queued, unless held back; closes once all of a last answer is sent.
    void flush(const std::shared_ptr<Conn>& c)
    {
        const auto now = Clock::now();
        bool failed = false, finished = false;
        {
            std::lock_guard lock(c->mu);
            if (now < c->holdUntil)
                return;
            std::size_t sent = 0;
            while (sent < c->out.size()) {
                const std::size_t n = std::min<std::size_t>(c->out.size() - sent, 16 << 10);
                if (c->ssl) {
                    ERR_clear_error();
                    int r = SSL_write(c->ssl, c->out.data() + sent, static_cast<int>(n));
                    if (r <= 0) {
                        const int e = SSL_get_error(c->ssl, r);
                        c->sslWantsWrite = e == SSL_ERROR_WANT_WRITE;
                        failed = e != SSL_ERROR_WANT_WRITE && e != SSL_ERROR_WANT_READ;
                        break;
                    }
                    sent += static_cast<std::size_t>(r);
                } else {
                    ssize_t r = ::send(c->fd, c->out.data() + sent, n, MSG_NOSIGNAL);
                    if (r < 0) {
                        if (errno == EINTR)
                            continue;
                        failed = errno != EAGAIN && errno != EWOULDBLOCK;
                        break;
                    }
                    sent += static_cast<std::size_t>(r);
                }
            }
            if (sent > 0) {
                c->out.erase(0, sent);
                c->lastProgress = now;
            }
            finished = c->out.empty() && c->endAfterOut;
        }
        c->drained.notify_all();
        if (failed)
            return close(c);
        if (finished) {
            if (c->ssl || c->phase == Conn::Phase::Events || c->peerDone)
                return close(c);
            // Whatever the client still sends is read and dropped for a moment, so that the answer is
            // not lost to a reset.
            ::shutdown(c->fd, SHUT_WR);
            c->phase = Conn::Phase::Closing;
            c->deadline = now + std::min<std::chrono::milliseconds>(headerTimeout, 2s);
            {
                std::lock_guard lock(c->mu);
                c->endAfterOut = false;
            }
        }
    }

    void arm(Conn& c)
    {
        std::uint32_t want = 0;
        if (!c.peerDone && room(c) > 0)
            want |= EPOLLIN | EPOLLRDHUP;
        {
            std::lock_guard lock(c.mu);
            if (!c.out.empty() && Clock::now() >= c.holdUntil)
                want |= EPOLLOUT;
        }
        if (c.sslWantsWrite)
            want |= EPOLLOUT;
        if (want != c.armed) {
            c.armed = want;
            watch(c.fd, want, EPOLL_CTL_MOD);
        }
    }

    // Deadlines, answers held back whose time came, and what workers and event streams queued.
    void sweep()
    {
        const auto now = Clock::now();
        std::vector<std::shared_ptr<Conn>> all;
        all.reserve(conns.size());
        for (auto& [fd, c] : conns)
            all.push_back(c);
        for (auto& c : all) {
            bool dropped, pending, held, stalled;
            {
                std::lock_guard lock(c->mu);
                dropped = c->dropped;
                pending = !c->out.empty() || c->endAfterOut;
                held = now < c->holdUntil;
                stalled = !c->out.empty() && !held && now - std::max(c->lastProgress, c->holdUntil) > bodyTimeout;
            }
            const bool reading = c->phase == Conn::Phase::Head || c->phase == Conn::Phase::Body ||
                                 c->phase == Conn::Phase::Closing;
            if (dropped || stalled || (reading && now > c->deadline)) {
                close(c);
                continue;
            }
            if (pending && !held)
                flush(c);
            if (isOpen(c))
                arm(*c);
        }
    }
};

void wakeFront(Front& f) { f.wake(); }

} // namespace front

// One signed-in clerk as the server holds it: the clerk's session process, and the pages that follow it.
struct Clerk {
    std::string user, csrf;
    fs::path own;                       // the clerk's private folder; removed at sign-out
    std::shared_ptr<SessionProcess> process;

    std::mutex mu;
    Clock::time_point lastSeen = Clock::now();

    // The clerk's open pages: one watcher thread feeds them all, none of them holds a request worker.
    struct Stream {
        std::shared_ptr<Conn> conn;
        std::uint64_t last = 0;         // the state it drew
        Clock::time_point wrote;
    };
    std::mutex streamsMu;
    std::vector<Stream> streams;
    std::atomic<bool> quit{false};
    std::thread watcher;

    // A page's stream, its head already queued: the whole state first, then what changes.
    void addStream(const std::shared_ptr<Conn>& conn)
    {
        std::uint64_t have = 0;
        auto events = process->eventsSince(have);
        std::lock_guard lock(streamsMu);
        bool ok = !quit;
        for (auto& [name, data] : events)
            ok = ok && conn->push(eventChunk(name, data));
        if (!ok)
            return conn->end();
        streams.push_back({conn, have, Clock::now()});
    }

    void watch()
    {
        std::uint64_t seen = 0;
        for (;;) {
            seen = process->waitNewer(seen, 100ms);     // also how soon a sign-out is noticed
            const bool end = quit || (process->signedOut() && process->ended());
            std::lock_guard lock(streamsMu);
            for (auto it = streams.begin(); it != streams.end();) {
                bool ok = true;
                auto events = process->eventsSince(it->last);
                for (auto& [name, data] : events)
                    ok = ok && it->conn->push(eventChunk(name, data));
                if (!events.empty()) {
                    it->wrote = Clock::now();
                } else if (Clock::now() - it->wrote > 15s) {
                    ok = it->conn->push(chunk(":\n\n"));   // a comment, to notice a browser that went away
                    it->wrote = Clock::now();
                }
                if (ok && end)
                    it->conn->push("0\r\n\r\n");
                if (!ok || end) {
                    it->conn->end();
                    it = streams.erase(it);
                } else {
                    ++it;
                }
            }
            if (end)
                return;
        }
    }

    // Sign-out: the session process closes its windows and ends (killed after `grace`); the pages are
    // told and their streams end.
    void leave(std::chrono::milliseconds grace)
    {
        process->end(grace);
        if (!process->signedOut())
            process->publishLocal([](std::uint64_t n) {
                BrowserState s;
                s.number = n;
                s.signedOut = true;
                return stateJson(s);
            }, true);
        quit = true;
        if (watcher.joinable())
            watcher.join();
        std::error_code ec;
        if (!own.empty())
            fs::remove_all(own, ec);
    }
};

// The question that tells a clerk the session process ended; answering it signs the clerk out.
constexpr int sessionEndedQuestion = 1 << 30;

std::string sessionEndedText(const std::string& why)
{
    return "Your session ended: " + why + ". What its windows had not saved was undone; sign in again to go on.";
}

bool isLoopback(const std::string& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool parseListen(const std::string& text, std::string& host, int& port)
{
    std::string h, p;
    if (!text.empty() && text[0] == '[') {
        auto close = text.find("]:");
        if (close == std::string::npos)
            return false;
        h = text.substr(1, close - 1);
        p = text.substr(close + 2);
    } else {
        auto colon = text.rfind(':');
        if (colon == std::string::npos || text.find(':') != colon)
            return false;
        h = text.substr(0, colon);
        p = text.substr(colon + 1);
    }
    if (h.empty() || p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int n = std::stoi(p);
    if (n > 65535)
        return false;
    host = h;
    port = n;
    return true;
}

struct Server::Impl {
    ServeOptions o;
    SSL_CTX* tls = nullptr;
    std::unique_ptr<Router> http;
    std::unique_ptr<Front> front;
    SecretStore secrets;
    std::shared_ptr<const CompanyFiles> files;
    std::unique_ptr<RightsReader> rights;
    int port = 0;
    std::set<std::string> hosts;        // the Host values that name this server

    std::unique_ptr<SessionStarter> starter;    // made before any thread; outlives the clerks

    std::mutex mu;
    std::map<std::string, std::shared_ptr<Clerk>> clerks;     // by session id
    std::size_t starting = 0;           // sign-ins whose session process is starting
    struct Failures {
        int count = 0;                  // in a row
        Clock::time_point until;        // no further try is checked before
    };
    std::map<std::string, Failures> failures;                 // by user ID
    std::atomic<bool> stopping{false};
    std::condition_variable sweepCv;
    std::thread sweeper;

    Impl(ServeOptions options, std::shared_ptr<const CompanyFiles> companyFiles)
        : o(std::move(options)), secrets(SecretStore::forCompany(o.folder)), files(std::move(companyFiles)),
          rights(std::make_unique<RightsReader>(o.folder))
    {
    }

    ~Impl()
    {
        front.reset();
        if (http)
            http->serving(INVALID_SOCKET);
        if (tls)
            SSL_CTX_free(tls);
    }

    void log(const std::string& line) const
    {
        if (o.log)
            o.log(line);
        else
            std::cerr << line << "\n";
    }

    std::string scheme() const { return tls ? "https" : "http"; }

    void nameHosts()
    {
        const std::string p = ":" + std::to_string(port);
        std::vector<std::string> names = {hostName(o.host)};
        if (isLoopback(o.host))
            names.push_back("localhost");
        for (auto& n : names) {
            hosts.insert(n + p);
            if (port == (tls ? 443 : 80))
                hosts.insert(n);
        }
    }

    // The clerk of a session id, when the session is live; with `touch` its idle clock restarts.
    std::shared_ptr<Clerk> clerkById(const std::string& id, bool touch)
    {
        if (id.empty())
            return nullptr;
        std::lock_guard lock(mu);
        auto it = clerks.find(id);
        if (it == clerks.end())
            return nullptr;
        std::lock_guard clerkLock(it->second->mu);
        if (Clock::now() - it->second->lastSeen > o.idleTimeout)
            return nullptr;     // the sweeper signs it out
        if (touch)
            it->second->lastSeen = Clock::now();
        return it->second;
    }

    // The clerk the request's cookie names, when the session is live; its idle clock restarts.
    std::shared_ptr<Clerk> clerkOf(const httplib::Request& req) { return clerkById(cookie(req, cookieName), true); }

    // On the front thread, from a head that announces a body: only sign-in takes one without a session;
    // every other needs a live session and its token, and an upload the rights over the file it writes.
    Front::Verdict admitBody(const Front::Head& head)
    {
        const std::string_view target = head.target;
        const std::string path(target.substr(0, target.find('?')));
        if (path == "/api/signin")
            return {};
        auto clerk = clerkById(cookieIn(std::string(head.cookie), cookieName), false);
        if (!clerk)
            return {401, "Unauthorized", "not signed in"};
        if (!sameSecret(std::string(head.csrf), clerk->csrf))
            return {403, "Forbidden", "the request lacks the session's token"};
        if (path == uploadPath) {
            httplib::Params params;
            if (const auto q = target.find('?'); q != std::string_view::npos)
                httplib::detail::parse_query_text(std::string(target.substr(q + 1)), params);
            const auto param = [&params](const char* key) {
                auto it = params.find(key);
                return it == params.end() ? std::string() : it->second;
            };
            const std::string dir = param("dir"), name = param("name");
            if (!mayOpen(rights->of(clerk->user), *files, dir.empty() ? name : dir + "/" + name))
                return {403, "Forbidden", notYours};
        }
        return {};
    }

    // The session's clerk for a POST that carries its CSRF token; answers the refusal itself otherwise.
    std::shared_ptr<Clerk> postingClerk(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = clerkOf(req);
        if (!clerk) {
            text(res, 401, "not signed in");
            return nullptr;
        }
        if (!sameSecret(req.get_header_value(csrfHeader), clerk->csrf)) {
            text(res, 403, "the request lacks the session's token");
            return nullptr;
        }
        return clerk;
    }

    void signOut(const std::string& id)
    {
        std::shared_ptr<Clerk> clerk;
        {
            std::lock_guard lock(mu);
            auto it = clerks.find(id);
            if (it == clerks.end())
                return;
            clerk = it->second;
            clerks.erase(it);
        }
        clerk->leave(o.sessionGrace);
        log("clerk " + clerk->user + " signed out");
    }

    void sweep()
    {
        const auto every = std::min<Clock::duration>(1s, o.idleTimeout / 4);
        // A connection of the sweeper's own: the work of clerks whose process died is undone even while
        // no live clerk happens to meet it.
        std::unique_ptr<Database> company = openSqliteDatabase(o.folder / "company.db");
        std::unique_lock lock(mu);
        while (!stopping) {
            sweepCv.wait_for(lock, every);
            std::vector<std::shared_ptr<Clerk>> idle;
            for (auto it = clerks.begin(); it != clerks.end();) {
                std::unique_lock clerkLock(it->second->mu);
                if (Clock::now() - it->second->lastSeen > o.idleTimeout) {
                    clerkLock.unlock();
                    idle.push_back(it->second);
                    it = clerks.erase(it);
                } else {
                    ++it;
                }
            }
            lock.unlock();
            for (auto& clerk : idle) {
                clerk->leave(o.sessionGrace);
                log("clerk " + clerk->user + " signed out after the idle time");
            }
            if (company)
                company->recoverDeadSessions();
            lock.lock();
        }
    }

    // The seats taken, in all and by `user`; a session past its idle time holds none, as the sweeper is
    // about to end it. Under mu.
    std::pair<int, int> seats(const std::string& user)
    {
        int all = 0, own = 0;
        const auto now = Clock::now();
        for (auto& [id, clerk] : clerks) {
            std::lock_guard clerkLock(clerk->mu);
            if (now - clerk->lastSeen > o.idleTimeout)
                continue;
            ++all;
            own += clerk->user == user;
        }
        return {all, own};
    }

    // Undoes at once what sessions whose process died left pending, so that no clerk meets it half done.
    void recoverDead()
    {
        try {
            if (auto company = openSqliteDatabase(o.folder / "company.db"))
                company->recoverDeadSessions();
        } catch (const std::exception& e) {
            log(std::string("recovery of a dead session failed: ") + e.what());
        }
    }

    // A session process that ended without a clean sign-out: its work is undone; when it ended on its own,
    // its clerk is told why (a question whose answer signs the clerk out) and no one else notices.
    void sessionEnded(const std::string& user, SessionProcess& process, const std::string& why, bool unasked)
    {
        log("clerk " + user + ": the session process ended: " + why);
        recoverDead();
        if (!unasked)
            return;
        process.publishLocal([&](std::uint64_t n) {
            BrowserState s;
            s.number = n;
            Question q;
            q.id = sessionEndedQuestion;
            q.kind = Question::Kind::Message;
            q.title = "Session Ended";
            q.text = sessionEndedText(why);
            q.choices = {"OK"};
            q.defaultChoice = 1;
            q.icon = Icon::Exclamation;
            s.question = std::move(q);
            return stateJson(s);
        }, false);
    }

    void signIn(const httplib::Request& req, httplib::Response& res)
    {
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
            text(res, 415, "sign-in takes JSON");
            return;
        }
        std::string user, password;
        try {
            json j = json::parse(req.body);
            user = j.at("user").get<std::string>();
            password = j.at("password").get<std::string>();
        } catch (const std::exception&) {
            text(res, 400, "sign-in needs a user and a password");
            return;
        }
        user = upper(user);
        const std::string key = user.substr(0, 3);
        {
            // One try per user ID at a time: while the answer to a failure is held back, the next try is
            // refused unchecked, so passwords cannot be guessed in parallel.
            std::lock_guard lock(mu);
            auto f = failures.find(key);
            if (f != failures.end() && Clock::now() < f->second.until) {
                sodium_memzero(password.data(), password.size());
                text(res, 429, "too many failed sign-ins with that user ID: try again in a moment");
                return;
            }
        }
        bool ok = false;
        try {
            ok = !user.empty() && user.size() <= 3 && secrets.checkUserPassword(user, password);
        } catch (const std::exception& e) {
            log(std::string("sign-in: the password store failed: ") + e.what());
        }
        sodium_memzero(password.data(), password.size());
        if (!ok) {
            std::chrono::milliseconds delay;
            {
                std::lock_guard lock(mu);
                auto& f = failures[key];
                delay = o.failedSignInDelay * (1 << std::min(f.count++, 4));
                f.until = Clock::now() + delay;
            }
            // The one who runs the server is told what a user without a password needs; the page is not.
            bool none = false;
            try {
                none = !user.empty() && user.size() <= 3 && !secrets.hasUserPassword(user);
            } catch (const std::exception&) {
            }
            log("sign-in of " + (user.size() <= 3 ? user : std::string("a too long user ID")) + " refused" +
                (none ? ": " + user + " has no password yet (tespr passwd " + user + " in the company folder sets one)" : ""));
            // The answer waits on the front thread; this worker goes on to the next request.
            holdAnswer(delay);
            text(res, 401, "the user ID or the password is wrong");
            return;
        }
        auto clerk = std::make_shared<Clerk>();
        clerk->user = user;
        clerk->csrf = randomHex();
        clerk->own = privateFolder();
        const std::string id = randomHex();
        auto refuse = [&](bool full, bool fullForUser = false) {
            std::error_code ec;
            fs::remove_all(clerk->own, ec);
            std::string why = "the server is stopping";
            if (full) {
                log("sign-in of " + user + " refused: " + std::to_string(o.maxSessions) + " sessions are open");
                why = "the server has as many clerks signed in as it takes (" + std::to_string(o.maxSessions) +
                      "): try again once one signs out";
            } else if (fullForUser) {
                log("sign-in of " + user + " refused: " + user + " has " + std::to_string(o.maxPerUser) +
                    " sessions open");
                why = user + " is signed in as many times as one user may be (" + std::to_string(o.maxPerUser) +
                      "): sign out of one of them first";
            }
            text(res, 503, why);
        };
        {
            std::lock_guard lock(mu);
            failures.erase(key);
            const auto [taken, takenByUser] = seats(user);
            const bool full = taken + static_cast<int>(starting) >= o.maxSessions, fullForUser = takenByUser >= o.maxPerUser;
            if (stopping || full || fullForUser)
                return refuse(full, fullForUser);
            ++starting;     // the seat is held while the process starts, outside the lock
        }
        try {
            SessionStart start{user, o.folder, clerk->own, {o.sessionMemoryMb, o.sessionCpuSeconds, o.sessionOpenFiles}};
            clerk->process = starter->start(
                start, [this](const std::string& line) { log(line); },
                [this, user](SessionProcess& p, const std::string& why, bool unasked) {
                    sessionEnded(user, p, why, unasked);
                });
        } catch (const std::exception& e) {
            log("sign-in of " + user + ": " + e.what());
        }
        {
            std::lock_guard lock(mu);
            --starting;
            if (clerk->process && !stopping) {
                clerks[id] = clerk;
                clerk->watcher = std::thread([clerk] { clerk->watch(); });
            }
        }
        if (!clerk->process) {
            std::error_code ec;
            fs::remove_all(clerk->own, ec);
            return text(res, 503, "the server cannot start a session now: try again in a moment");
        }
        if (!clerk->watcher.joinable()) {   // the server began to stop meanwhile
            clerk->leave(o.sessionGrace);
            return refuse(false);
        }
        log("clerk " + user + " signed in");
        std::string flags = "; Path=/; HttpOnly; SameSite=Strict";
        if (tls)
            flags += "; Secure";
        res.set_header("Set-Cookie", std::string(cookieName) + "=" + id + flags);
        sendJson(res, 200, {{"user", user}, {"csrf", clerk->csrf}});
    }

    // The clerk's state as server-sent events. The head is written here; the stream itself is fed by the
    // clerk's watcher through the front thread, so an open page holds no worker.
    void events(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = clerkOf(req);
        if (!clerk) {
            text(res, 401, "not signed in");
            return;
        }
        res.set_header("Cache-Control", "no-store");
        if (req.method == "GET" && currentJob)
            currentJob->events = clerk;
        // Called once the head is out: the worker lets go of the stream there.
        res.set_chunked_content_provider("text/event-stream", [](std::size_t, httplib::DataSink&) { return false; });
    }

    void routes()
    {
        auto& s = *http;
        httplib::Headers headers = {
            {"Content-Security-Policy", "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
                                        "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'"},
            {"X-Content-Type-Options", "nosniff"},
            {"X-Frame-Options", "DENY"},
            {"Referrer-Policy", "no-referrer"},
            {"Cross-Origin-Opener-Policy", "same-origin"},
        };
        if (tls)
            headers.emplace("Strict-Transport-Security", "max-age=31536000");
        s.set_default_headers(headers);
        s.set_payload_max_length(maxUpload);
        s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            const std::string host = req.get_header_value("Host");
            if (!hosts.count(host)) {
                text(res, 421, "this server does not serve that name");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (req.method != "GET" && req.method != "HEAD" &&
                req.get_header_value("Origin") != scheme() + "://" + host) {
                text(res, 403, "the request comes from another origin");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Only an upload may be large; the rest is refused before its body is read, chunked or not.
            if (bodyTooLarge()) {
                text(res, 413, "the request is too large");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            // The path only: nothing secret travels in a URL, and the query is not logged in any case.
            // A download's id is left out too: it is the clerk's alone.
            std::string path = req.path;
            if (path.starts_with("/api/download/"))
                path = "/api/download/-";
            log(req.remote_addr + " " + req.method + " " + path + " " + std::to_string(res.status));
        });
        if (!o.web.empty() && !s.set_mount_point("/", o.web.string()))
            throw std::runtime_error("the page folder " + o.web.string() + " cannot be served");

        s.Post("/api/signin", [this](const httplib::Request& req, httplib::Response& res) { signIn(req, res); });
        s.Get("/api/session", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = clerkOf(req);
            if (!clerk)
                return text(res, 401, "not signed in");
            res.set_header("Cache-Control", "no-store");
            const auto died = clerk->process->died();
            sendJson(res, 200, {{"user", clerk->user}, {"csrf", clerk->csrf}, {"busy", !died && clerk->process->busy()},
                                {"failure", died ? sessionEndedText(*died) : clerk->process->failure()}});
        });
        s.Get("/api/menu", [this](const httplib::Request& req, httplib::Response& res) {
            if (!clerkOf(req))
                return text(res, 401, "not signed in");
            json items = json::array();
            for (auto& item : menu())
                items.push_back({{"export", item.exportName}, {"caption", item.caption}});
            sendJson(res, 200, items);
        });
        s.Get("/api/events", [this](const httplib::Request& req, httplib::Response& res) { events(req, res); });
        s.Post("/api/open", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            std::string name;
            try {
                name = json::parse(req.body).at("export").get<std::string>();
            } catch (const std::exception&) {
                return text(res, 400, "open needs an export");
            }
            if (!menuItem(name))
                return text(res, 404, "the menu has no such item");
            if (ended(*clerk, res))
                return;
            auto opened = clerk->process->call({{"op", "open"}, {"name", name}}, sessionAnswer);
            if (!opened)
                return noAnswer(*clerk, res);
            if (!opened->value("ok", false))
                return text(res, 409, "close one of the open windows first");
            text(res, 202, "opening");
        });
        s.Post("/api/action", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            std::uint64_t seen = 0;
            Action action;
            std::string why;
            if (!parseAction(req.body, seen, action, why))
                return text(res, 400, "not an action: " + why);
            // The answer to the message that the session ended signs the clerk out.
            if (auto* a = std::get_if<Answer>(&action); a && a->question == sessionEndedQuestion && clerk->process->died()) {
                signOut(cookie(req, cookieName));
                return text(res, 202, "taken");
            }
            if (ended(*clerk, res))
                return;
            if (!clerk->process->send({{"op", "act"}}, req.body))
                return noAnswer(*clerk, res);
            text(res, 202, "taken");
        });
        s.Post("/api/focus", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            int window = 0;
            try {
                window = json::parse(req.body).at("window").get<int>();
            } catch (const std::exception&) {
                return text(res, 400, "focus needs a window");
            }
            if (ended(*clerk, res))
                return;
            auto focused = clerk->process->call({{"op", "focus"}, {"window", window}}, sessionAnswer);
            if (!focused)
                return noAnswer(*clerk, res);
            if (!focused->value("ok", false))
                return text(res, 404, "no such window");
            text(res, 202, "focused");
        });
        s.Post("/api/cancel", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            if (ended(*clerk, res))
                return;
            auto cancelled = clerk->process->call({{"op", "cancel"}}, sessionAnswer);
            if (!cancelled)
                return noAnswer(*clerk, res);
            if (cancelled->value("ok", false))
                text(res, 202, "cancelling");
            else
                text(res, 409, "nothing to cancel");
        });
        s.Post("/api/signout", [this](const httplib::Request& req, httplib::Response& res) {
            if (!postingClerk(req, res))
                return;
            signOut(cookie(req, cookieName));
            std::string flags = "; Path=/; Max-Age=0; HttpOnly; SameSite=Strict";
            if (tls)
                flags += "; Secure";
            res.set_header("Set-Cookie", std::string(cookieName) + "=" + flags);
            text(res, 200, "signed out");
        });
        s.Get(R"(/api/preview/(\d{1,9})/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
            preview(req, res);
        });
        s.Get(R"(/api/download/([0-9a-f]{32}))", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = clerkOf(req);
            if (!clerk)
                return text(res, 401, "not signed in");
            auto d = clerk->process->call({{"op", "download"}, {"download", std::string(req.matches[1])}}, sessionAnswer);
            const std::string path = d ? d->value("path", "") : "", name = d ? d->value("name", "") : "";
            if (path.empty() ||
                !sendFile(res, path, name.ends_with(".pdf") ? "application/pdf" : "application/octet-stream", name))
                text(res, 404, "no such download");
        });
        s.Get("/api/files", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = clerkOf(req);
            if (!clerk)
                return text(res, 401, "not signed in");
            const std::string dir = req.get_param_value("dir");
            auto entries = files->list(dir);
            if (!entries)
                return text(res, 404, "no such folder");
            // What the clerk's windows would not show is neither listed nor opened.
            const PayRights may = rights->of(clerk->user);
            if (!mayOpen(may, *files, dir))
                return text(res, 403, notYours);
            std::string base = dir;
            if (!base.empty() && !base.ends_with('/'))
                base += '/';
            json list = json::array();
            for (auto& e : *entries)
                if (mayOpen(may, *files, base + e.name))
                    list.push_back({{"name", e.name}, {"dir", e.dir}, {"size", e.size}});
            res.set_header("Cache-Control", "no-store");
            std::string shown = files->resolve(dir)->lexically_relative(files->root()).generic_string();
            sendJson(res, 200, {{"dir", shown == "." ? std::string() : shown}, {"entries", list}});
        });
        s.Get("/api/files/download", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = clerkOf(req);
            if (!clerk)
                return text(res, 401, "not signed in");
            const std::string typed = req.get_param_value("path");
            auto path = files->resolve(typed);
            std::error_code ec;
            if (path && fs::is_regular_file(*path, ec) && !mayOpen(rights->of(clerk->user), *files, typed))
                return text(res, 403, notYours);
            if (!path || !fs::is_regular_file(*path, ec) ||
                !sendFile(res, *path, "application/octet-stream", path->filename().string()))
                text(res, 404, "no such file");
        });
        s.Post(uploadPath, [this](const httplib::Request& req, httplib::Response& res) { upload(req, res); });
    }

    // How long a request waits for the session process's answer (a preview page waits longer).
    static constexpr std::chrono::milliseconds sessionAnswer{10s};

    // Answers 410 with why, when the clerk's session process has ended.
    bool ended(Clerk& clerk, httplib::Response& res)
    {
        auto died = clerk.process->died();
        if (died)
            text(res, 410, sessionEndedText(*died));
        return died.has_value();
    }

    void noAnswer(Clerk& clerk, httplib::Response& res)
    {
        if (!ended(clerk, res))
            text(res, 503, "the session does not answer");
    }

    // Page n of the clerk's open preview as an image, rendered from its page file.
    void preview(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = clerkOf(req);
        if (!clerk)
            return text(res, 401, "not signed in");
        if (ended(*clerk, res))
            return;
        // Drawn by the session process, which holds the pages: a page that runs away costs that session only.
        auto drawn = clerk->process->call(
            {{"op", "preview"}, {"question", std::stoi(req.matches[1])}, {"page", std::stoi(req.matches[2])}}, 60s);
        if (!drawn)
            return noAnswer(*clerk, res);
        const fs::path png = drawn->value("png", "");
        if (png.empty() || png.parent_path() != clerk->own)
            return drawn->value("status", 404) == 404 ? text(res, 404, "no such page")
                                                      : text(res, 500, "the page cannot be drawn");
        auto bytes = readWhole(png);
        std::error_code ec;
        fs::remove(png, ec);
        if (!bytes)
            return text(res, 500, "the page cannot be drawn");
        res.set_header("Cache-Control", "no-store");
        res.status = 200;
        res.set_content(*bytes, "image/png");
    }

    // A file from the clerk's computer into a folder of the company's, replacing a file of that name.
    void upload(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = postingClerk(req, res);
        if (!clerk)
            return;
        const std::string dir = req.get_param_value("dir"), name = req.get_param_value("name");
        auto folder = files->resolve(dir);
        std::error_code ec;
        if (!folder || !fs::is_directory(*folder, ec))
            return text(res, 404, "no such folder");
        auto target = CompanyFiles::allowedName(name) ? files->resolve(dir.empty() ? name : dir + "/" + name)
                                                      : std::nullopt;
        if (!target)
            return text(res, 403, "that name cannot be given to a file here");
        if (fs::is_directory(*target, ec))
            return text(res, 409, "a folder has that name");
        if (!mayOpen(rights->of(clerk->user), *files, dir.empty() ? name : dir + "/" + name))
            return text(res, 403, notYours);
        if (req.body.size() > maxUpload)
            return text(res, 413, "the file is too large");
        // Written beside it under a hidden name and renamed over it: never half a file, and a symlink of
        // that name is replaced rather than followed.
        std::string temp = (*folder / ".upload-XXXXXX").string();
        int fd = ::mkstemp(temp.data());
        if (fd < 0)
            return text(res, 500, "the file cannot be written");
        bool ok = ::fchmod(fd, 0600) == 0;
        for (std::size_t at = 0; ok && at < req.body.size();) {
            ssize_t n = ::write(fd, req.body.data() + at, req.body.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            at += ok ? static_cast<std::size_t>(n) : 0;
        }
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (ok)
            fs::rename(temp, *target, ec);
        if (!ok || ec) {
            fs::remove(temp, ec);
            return text(res, 500, "the file cannot be written");
        }
        log("clerk " + clerk->user + " uploaded a file");
        sendJson(res, 201, {{"path", files->relative(*target).value_or(name)}});
    }
};

Server::Server(ServeOptions options)
{
    if (options.tlsCert.empty() != options.tlsKey.empty())
        throw std::invalid_argument("--tls-cert and --tls-key go together");
    const bool tls = !options.tlsCert.empty();
    if (!tls && !isLoopback(options.host))
        throw std::invalid_argument("serving " + options.host + " needs TLS (--tls-cert and --tls-key)");
    if (options.idleTimeout <= std::chrono::milliseconds(0))
        throw std::invalid_argument("the idle time must be positive");
    if (options.workers < 1 || options.maxSessions < 1 || options.maxPerAddress < 1 || options.maxPerUser < 1)
        throw std::invalid_argument("the workers, sessions, sessions per user and connections per address must be at least 1");
    if (options.headerTimeout <= std::chrono::milliseconds(0) || options.bodyTimeout <= std::chrono::milliseconds(0))
        throw std::invalid_argument("the header and body times must be positive");
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    // The session processes are forked from a copy of this process made now, with its procedure table and
    // library, before the server has a thread or a database open.
    registerExports();
    library();
    // One private temporary folder for the server and its sessions, removed when the server's process ends
    // (a session process ends without removing anything).
    processTempFolder();
    auto files = std::make_shared<const CompanyFiles>(options.folder);
    auto starter = std::make_unique<SessionStarter>(files, options.prepareSession);
    impl_ = std::make_unique<Impl>(std::move(options), std::move(files));
    auto& i = *impl_;
    i.starter = std::move(starter);
    if (tls) {
        i.tls = SSL_CTX_new(TLS_server_method());
        if (!i.tls || SSL_CTX_set_min_proto_version(i.tls, TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate_chain_file(i.tls, i.o.tlsCert.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(i.tls, i.o.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(i.tls) != 1)
            throw std::runtime_error("the TLS certificate or key cannot be used");
    }
    i.http = std::make_unique<Router>();
    i.front = std::make_unique<Front>(*i.http, i.tls, i.o);
    i.front->limitOf = [](std::string_view path) -> std::uint64_t {
        return path == uploadPath ? maxUpload : maxRequest;
    };
    i.front->openEvents = [](Job& job) { job.events->addStream(job.conn); };
    i.front->admitBody = [&i](const Front::Head& head) { return i.admitBody(head); };
    i.routes();
}

Server::~Server()
{
    stop();
    if (impl_->sweeper.joinable())
        impl_->sweeper.join();
}

int Server::bind()
{
    auto& i = *impl_;
    i.port = i.front->bind(i.o.host, i.o.port);
    if (i.port <= 0)
        throw std::runtime_error("cannot listen on " + i.o.host + ":" + std::to_string(i.o.port));
    i.nameHosts();
    return i.port;
}

void Server::run()
{
    auto& i = *impl_;
    i.sweeper = std::thread([&i] { i.sweep(); });
    i.front->run();
    i.stopping = true;
    i.sweepCv.notify_all();
    i.sweeper.join();
    std::vector<std::string> ids;
    {
        std::lock_guard lock(i.mu);
        for (auto& [id, clerk] : i.clerks)
            ids.push_back(id);
    }
    // Side by side, so that sessions slow to close do not add up their grace.
    std::vector<std::thread> leaving;
    for (auto& id : ids)
        leaving.emplace_back([&i, id] { i.signOut(id); });
    for (auto& t : leaving)
        t.join();
}

void Server::stop()
{
    impl_->stopping = true;
    impl_->sweepCv.notify_all();
    impl_->front->stop();
}

std::string Server::address() const
{
    return impl_->scheme() + "://" + hostName(impl_->o.host) + ":" + std::to_string(impl_->port) + "/";
}

} // namespace tespr::serve
