#include "app/serve/Front.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/serve/Server.h"

namespace tespr::serve {
// Not an unnamed namespace: the front's loop, a member of Front, holds these.
inline namespace front {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ---- The front: every connection lives on one thread; a worker sees only a request that arrived whole.

constexpr std::size_t highWater = 1 << 20;          // a worker writing more waits for the client to take it
constexpr std::size_t maxEventBacklog = 8 << 20;    // an event stream this far behind is dropped
constexpr int maxKeptRequests = 1000;

void wakeFront(Front::Loop& f);

// One client connection. The loop alone reads and owns the socket; workers and event streams only
// append to `out` under `mu`.
struct Conn final : EventStream {
    int fd = -1;
    SSL* ssl = nullptr;
    std::string peer;
    int peerPort = 0;
    Front::Loop* front = nullptr;

    // The loop's alone.
    enum class Phase { Head, Body, Busy, Events, Closing } phase = Phase::Head;
    std::string in;
    std::size_t headEnd = 0;        // past the head's blank line, once it came
    http::Head head;
    http::BodyState body;
    Clock::time_point deadline;     // the head or the body must have come by then
    bool peerDone = false;          // the client sent all it will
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

    bool push(const std::string& data) override;
    void end() override;
    // A worker's or an event stream's bytes; false once the connection is gone or the client stopped
    // taking what it was sent.
    bool queue(const char* data, std::size_t n, std::chrono::milliseconds patience);
};

// A request handed to a worker.
struct Job {
    std::shared_ptr<Conn> conn;
    Request request;
    bool close = false;
};

std::string plainAnswer(int status, const char* reason, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The answer's head: its status, the route's headers, then how it is framed.
std::string answerHead(const Response& res, bool close)
{
    std::string h = "HTTP/1.1 " + std::to_string(res.status) + " " + http::reasonOf(res.status) + "\r\n";
    for (auto& [name, value] : res.headers)
        h += name + ": " + value + "\r\n";
    if (!res.type.empty())
        h += "Content-Type: " + res.type + "\r\n";
    if (res.events)
        h += "Transfer-Encoding: chunked\r\n";
    else
        h += "Content-Length: " + std::to_string(res.file ? res.size : res.body.size()) + "\r\n";
    h += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    return h;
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

} // namespace front

struct Front::Loop {
    SSL_CTX* tls;
    int workerCount, maxPerAddress;
    std::chrono::milliseconds headerTimeout, bodyTimeout;
    FrontHooks hooks;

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

    Loop(SSL_CTX* t, const ServeOptions& o, FrontHooks h)
        : tls(t), workerCount(o.workers), maxPerAddress(o.maxPerAddress), headerTimeout(o.headerTimeout),
          bodyTimeout(o.bodyTimeout), hooks(std::move(h))
    {
        epfd = ::epoll_create1(EPOLL_CLOEXEC);
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epfd < 0 || wakeFd < 0)
            throw std::runtime_error("the server cannot watch its connections");
    }

    ~Loop()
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
            return c.in.size() <= http::maxHead ? http::maxHead + 1 - c.in.size() : 0;
        case Conn::Phase::Body: {
            const std::uint64_t most = c.headEnd + c.body.limit + (64 << 10);
            return c.in.size() < most ? static_cast<std::size_t>(most - c.in.size()) : 0;
        }
        case Conn::Phase::Busy:
            return c.in.size() < http::maxHead ? http::maxHead - c.in.size() : 0;   // the next request's head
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

    // Takes the requests that came whole, one at a time.
    void advance(const std::shared_ptr<Conn>& c)
    {
        Conn& k = *c;
        const auto now = Clock::now();
        if (k.phase == Conn::Phase::Head) {
            http::HeadResult r = http::readHead(k.in);
            if (r.status == http::Status::Refused)
                return refuse(c, r.refusal.status, r.refusal.reason, r.refusal.why);
            if (r.status == http::Status::More) {
                if (k.peerDone)
                    finish(c);
                return;
            }
            k.head = std::move(r.head);
            k.headEnd = r.end;
            k.body = {};
            k.body.limit = hooks.limitOf(k.head);
            // A body is read only for a request its head shows may send one: no one can make the server take
            // in megabytes before anything about the sender is known.
            if (k.head.hasBody() && hooks.admitBody) {
                http::Refusal v = hooks.admitBody(k.head);
                if (v.status != 0) {
                    k.unread = true;
                    return refuse(c, v.status, v.reason, v.why);
                }
            }
            k.phase = Conn::Phase::Body;
            k.deadline = now + bodyTimeout;
            if (!k.head.chunked && k.head.length > k.body.limit)
                return dispatch(c, true);
            if (k.head.expectContinue) {
                std::lock_guard lock(k.mu);
                if (k.out.empty())
                    k.lastProgress = now;
                k.out += "HTTP/1.1 100 Continue\r\n\r\n";
            }
        }
        if (k.phase != Conn::Phase::Body)
            return;
        switch (http::readBody(k.head, std::string_view(k.in).substr(k.headEnd), k.body)) {
        case http::Body::Ready:
            k.in.erase(0, k.headEnd + k.body.at);
            return dispatch(c, false);
        case http::Body::TooLarge:
            return dispatch(c, true);
        case http::Body::Bad:
            return refuse(c, 400, "Bad Request", "the chunked body is malformed");
        case http::Body::More:
            if (k.peerDone)
                finish(c);
            return;
        }
    }

    void dispatch(const std::shared_ptr<Conn>& c, bool tooLarge)
    {
        c->phase = Conn::Phase::Busy;
        ++c->served;
        Job job;
        job.conn = c;
        job.request.head = std::move(c->head);
        job.request.params = http::parseQuery(job.request.head.query);
        if (!tooLarge)
            job.request.body = std::move(c->body.body);
        c->body = {};
        job.request.tooLarge = tooLarge;
        job.request.remoteAddr = c->peer;
        // A body left unread ends the connection after the answer.
        job.close = tooLarge || job.request.head.close || c->served >= maxKeptRequests || stopping;
        {
            std::lock_guard lock(jobsMu);
            jobs.push_back(std::move(job));
        }
        jobsCv.notify_one();
    }

    // Writes the answer through the connection; false when the client went or stopped taking it.
    bool answer(Job& job, const Response& res)
    {
        Conn& c = *job.conn;
        if (res.hold.count() > 0) {
            std::lock_guard lock(c.mu);
            c.holdUntil = Clock::now() + res.hold;
        }
        const bool head = job.request.method() == "HEAD";
        std::string out = answerHead(res, job.close);
        if (!head && !res.file)
            out += res.body;
        if (!c.queue(out.data(), out.size(), bodyTimeout))
            return false;
        if (head || !res.file)
            return true;
        char buffer[64 * 1024];
        for (std::uint64_t left = res.size; left > 0;) {
            res.file->read(buffer, static_cast<std::streamsize>(std::min<std::uint64_t>(left, sizeof buffer)));
            const auto got = static_cast<std::size_t>(res.file->gcount());
            if (got == 0 || !c.queue(buffer, got, bodyTimeout))
                return false;
            left -= got;
        }
        return true;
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
            Response res;
            try {
                hooks.handle(job.request, res);
            } catch (const std::exception&) {
                res = {};
                res.text(500, "the request failed");
            }
            const bool events = res.events && job.request.method() != "HEAD";
            if (events)
                res.body.clear();
            bool ok = false;
            try {
                ok = answer(job, res);
            } catch (const std::exception&) {
                ok = false;
            }
            if (ok && events)
                res.events(job.conn);
            {
                std::lock_guard lock(doneMu);
                done.push_back({job.conn, ok && !job.close, ok && events});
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

void front::wakeFront(Front::Loop& f) { f.wake(); }

Front::Front(ssl_ctx_st* tls, const ServeOptions& options, FrontHooks hooks)
    : loop_(std::make_unique<Loop>(tls, options, std::move(hooks)))
{
}

Front::~Front() = default;

int Front::bind(const std::string& host, int port) { return loop_->bind(host, port); }

void Front::run() { loop_->run(); }

void Front::stop() { loop_->stop(); }

} // namespace tespr::serve
