#include "app/serve/SessionProcess.h"

#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/serve/BrowserUi.h"
#include "app/serve/CompanyFiles.h"
#include "app/serve/Menu.h"
#include "app/serve/StateJson.h"
#include "app/host/tespr.h"
#include "core/library/Library.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "platform/session/Session.h"

// GCC knows no __has_feature: ask for it only where the preprocessor has it.
#if defined(__SANITIZE_ADDRESS__)
#define TESPR_SESSION_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESPR_SESSION_UNDER_ASAN 1
#endif
#endif
#ifndef TESPR_SESSION_UNDER_ASAN
#define TESPR_SESSION_UNDER_ASAN 0
#endif

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr std::uint32_t maxHead = 1u << 20;
constexpr std::uint32_t maxBlob = 256u << 20;
constexpr int outOfMemoryExit = 86;     // a session's own exit when an allocation failed under its limit
constexpr int previewDpi = 96;

bool writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool readAll(int fd, char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t r = ::recv(fd, p, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

std::string frame(const json& head, std::string_view blob)
{
    const std::string h = head.dump(-1, ' ', false, json::error_handler_t::replace);
    const std::uint32_t lengths[2] = {static_cast<std::uint32_t>(h.size()), static_cast<std::uint32_t>(blob.size())};
    std::string f(reinterpret_cast<const char*>(lengths), sizeof lengths);
    f += h;
    f += blob;
    return f;
}

bool writeFrame(int fd, const json& head, std::string_view blob = {})
{
    const std::string f = frame(head, blob);
    return writeAll(fd, f.data(), f.size());
}

// A frame with a descriptor passed along (SCM_RIGHTS).
bool writeFrameWithFd(int fd, const json& head, int passed)
{
    const std::string f = frame(head, {});
    iovec io{const_cast<char*>(f.data()), f.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &passed, sizeof(int));
    ssize_t w;
    do
        w = ::sendmsg(fd, &m, MSG_NOSIGNAL);
    while (w < 0 && errno == EINTR);
    if (w <= 0)
        return false;
    return writeAll(fd, f.data() + w, f.size() - static_cast<std::size_t>(w));
}

// One frame; false at the end of the link or on a frame that breaks the protocol. `passed` (when given)
// receives a descriptor sent along with it, else -1.
bool readFrame(int fd, json& head, std::string& blob, int* passed = nullptr)
{
    std::uint32_t lengths[2];
    if (passed) {
        *passed = -1;
        iovec io{lengths, sizeof lengths};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr m{};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        ssize_t r;
        do
            r = ::recvmsg(fd, &m, MSG_CMSG_CLOEXEC);
        while (r < 0 && errno == EINTR);
        if (r <= 0)
            return false;
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS)
                std::memcpy(passed, CMSG_DATA(c), sizeof(int));
        if (!readAll(fd, reinterpret_cast<char*>(lengths) + r, sizeof lengths - static_cast<std::size_t>(r)))
            return false;
    } else if (!readAll(fd, reinterpret_cast<char*>(lengths), sizeof lengths)) {
        return false;
    }
    if (lengths[0] > maxHead || lengths[1] > maxBlob)
        return false;
    std::string h(lengths[0], '\0');
    blob.assign(lengths[1], '\0');
    if (!readAll(fd, h.data(), h.size()) || !readAll(fd, blob.data(), blob.size()))
        return false;
    head = json::parse(h, nullptr, false);
    return head.is_object();
}

// ---- The session process: what one clerk runs.

class SessionChild {
public:
    static constexpr int maxDesks = 6;  // procedures running at once

    SessionChild(int fd, const json& start, std::shared_ptr<const CompanyFiles> files, const SessionPrepare& prepare)
        : fd_(fd), user_(start.value("user", "")), folder_(start.value("folder", "")), own_(start.value("own", "")),
          files_(std::move(files)), prepare_(prepare)
    {
        ui_.confineFiles(files_);
    }

    void run()
    {
        publisher_ = std::thread([this] { publish(); });
        reaper_ = std::thread([this] { reap(); });
        json head;
        std::string blob;
        while (readFrame(fd_, head, blob)) {
            const std::string op = head.value("op", "");
            if (op == "signOut")
                break;
            take(op, head, blob);
        }
        leave();
    }

private:
    bool send(const json& head, std::string_view blob = {})
    {
        std::lock_guard lock(writeMu_);
        return writeFrame(fd_, head, blob);
    }

    void log(const std::string& line) { send({{"kind", "log"}, {"line", line}}); }

    void reply(const json& head, json answer)
    {
        answer["kind"] = "reply";
        answer["id"] = head.value("id", std::uint64_t(0));
        send(answer);
    }

    // Sent while mu_ is held, so that the statuses go out in the order they were made.
    void statusLocked() { send({{"kind", "status"}, {"busy", running_ > 0}, {"failure", failure_}}); }

    void take(const std::string& op, const json& head, const std::string& blob)
    {
        if (op == "open") {
            reply(head, {{"ok", open(head.value("name", ""))}});
        } else if (op == "act") {
            std::uint64_t seen = 0;
            Action action;
            std::string why;
            if (parseAction(blob, seen, action, why))
                ui_.act(seen, std::move(action));
        } else if (op == "focus") {
            reply(head, {{"ok", ui_.focus(head.value("window", 0))}});
        } else if (op == "whole") {
            wantWhole_ = true;
        } else if (op == "cancel") {
            reply(head, {{"ok", ui_.cancelProgress()}});
        } else if (op == "download") {
            auto d = ui_.download(head.value("download", ""));
            reply(head, d ? json{{"path", d->path}, {"name", d->name}} : json::object());
        } else if (op == "preview") {
            reply(head, preview(head.value("question", 0), head.value("page", 0)));
        }
    }

    // Page n of the open preview drawn as a PNG in the clerk's folder (the server sends and removes it).
    json preview(int question, int n)
    {
        auto file = ui_.previewPage(question, n);
        // The pages go once the clerk answers the preview; a page asked for after that is gone.
        auto page = file ? report::readMetafile(*file) : std::nullopt;
        if (!page)
            return {{"status", 404}};
        std::string png = (own_ / "page-XXXXXX.png").string();
        int fd = ::mkstemps(png.data(), 4);
        if (fd < 0)
            return {{"status", 500}};
        ::close(fd);
        if (!report::writePng(*page, png, previewDpi)) {
            std::error_code ec;
            fs::remove(png, ec);
            return {{"status", 500}};
        }
        return {{"png", png}};
    }

    // The state goes out as what changed since the last one sent; the whole state only first and when the
    // server asks for it (a page that has drawn nothing yet), since drawing it whole costs far more.
    void publish()
    {
        BrowserState last = ui_.state();
        sendState(nullptr, last, true);
        wantWhole_ = false;
        for (;;) {
            const bool end = quit_;
            BrowserState now = end ? ui_.state() : ui_.waitNewer(last.number, 100ms);
            const bool whole = wantWhole_.exchange(false);
            if (now.number > last.number) {
                sendState(&last, now, whole);
                last = std::move(now);
            } else if (whole) {
                sendState(nullptr, last, true);
            }
            if (end)
                return;
        }
    }

    void sendState(const BrowserState* from, const BrowserState& to, bool whole)
    {
        std::string blob = whole ? stateJson(to) : std::string();
        json head = {{"kind", "state"}, {"number", to.number}, {"signedOut", to.signedOut}, {"stateLength", blob.size()}};
        if (whole)
            head["whole"] = true;
        if (from) {
            head["from"] = from->number;
            blob += changeJson(*from, to);
        }
        send(head, blob);
    }

    bool open(const std::string& name)
    {
        std::lock_guard lock(mu_);
        if (leaving_ || running_ >= maxDesks)
            return false;
        const int desk = ++nextDesk_;
        try {
            // Taken into desks_ before the thread can end: it reports its end under mu_, held here.
            desks_.emplace(desk, std::thread([this, name, desk] { runDesk(name, desk); }));
        } catch (const std::system_error&) {
            failure_ = "no thread could be started for the window";
            statusLocked();
            return false;
        }
        ++running_;
        failure_.clear();
        statusLocked();
        return true;
    }

    // A desk's thread is joined as soon as it ends, so a day of windows opened and closed keeps only the
    // threads of the windows still open.
    void reap()
    {
        std::unique_lock lock(mu_);
        for (;;) {
            deskEnded_.wait(lock, [&] { return !ended_.empty() || reaperQuits_; });
            if (ended_.empty())
                return;
            std::vector<std::thread> done;
            for (int desk : ended_)
                if (auto it = desks_.find(desk); it != desks_.end()) {
                    done.push_back(std::move(it->second));
                    desks_.erase(it);
                }
            ended_.clear();
            lock.unlock();
            for (auto& t : done)
                t.join();
            lock.lock();
        }
    }

    // Each item opened from the menu runs on a thread of its own with a Session of its own, as the suite's
    // menu starts its windows, so that the clerk may keep several windows open and switch between them.
    void runDesk(const std::string& name, int desk)
    {
        std::string why;
        try {
            Session s;
            if (openHostSession(s, folder_.c_str()) != 0) {
                why = "the company cannot be opened";
            } else {
                s.USERID = user_;
                signOnUser(s);
                serveSession(s, ui_, files_, own_);
                if (prepare_)
                    prepare_(s);
                const MenuItem* item = menuItem(name);
                if (item && item->run)
                    item->run(s);
                else
                    callProcedure(s, name);
            }
        } catch (const SignedOut&) {
        } catch (const std::bad_alloc&) {
            // Under the session's memory limit any thread may be next: the session ends as a whole and
            // recovery undoes what its windows left pending.
            log("clerk " + user_ + ": " + name + " ran out of memory");
            ::_exit(outOfMemoryExit);
        } catch (const std::exception& e) {
            why = e.what();
            if (why.empty())
                why = "an error without a description";
        }
        if (!why.empty())
            log("clerk " + user_ + ": " + name + " failed: " + why);
        ui_.deskEnded();
        std::lock_guard lock(mu_);
        --running_;
        if (!why.empty())
            failure_ = why;
        statusLocked();
        ended_.push_back(desk);
        deskEnded_.notify_one();
    }

    // Sign-out: the windows close as the host's close-all closes them, then the threads end and the
    // last state goes out.
    void leave()
    {
        ui_.signOut();
        std::map<int, std::thread> left;
        {
            std::lock_guard lock(mu_);
            leaving_ = true;
            left.swap(desks_);
        }
        for (auto& [desk, t] : left)
            t.join();
        {
            std::lock_guard lock(mu_);
            reaperQuits_ = true;
        }
        deskEnded_.notify_one();
        reaper_.join();
        quit_ = true;
        publisher_.join();
    }

    int fd_;
    std::string user_;
    fs::path folder_, own_;
    std::shared_ptr<const CompanyFiles> files_;
    SessionPrepare prepare_;
    BrowserUi ui_;
    std::mutex writeMu_;
    std::mutex mu_;
    std::map<int, std::thread> desks_;     // by desk number: the threads not yet joined
    std::vector<int> ended_;                // desks whose threads have ended, for the reaper to join
    std::condition_variable deskEnded_;
    bool reaperQuits_ = false;
    std::thread reaper_;
    int nextDesk_ = 0;
    int running_ = 0;
    bool leaving_ = false;
    std::string failure_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> wantWhole_{false};
    std::thread publisher_;
};

void limit(int resource, rlim_t value)
{
    rlimit r{};
    ::getrlimit(resource, &r);
    if (r.rlim_max != RLIM_INFINITY && value > r.rlim_max)
        value = r.rlim_max;
    r.rlim_cur = value;
    // The processor time's hard limit a little above: its soft one stops the process with SIGXCPU.
    r.rlim_max = resource == RLIMIT_CPU ? value + 5 : value;
    ::setrlimit(resource, &r);
}

// Keeps what the session reserves small: the address space is no limit of ours, but what a session reserves
// and never touches still costs the machine's commit. Each arena reserves 64 MB, and glibc makes eight a
// core; a thread's stack takes the process's stack limit (often 8 MB) unless told.
void reserveLittle()
{
    ::mallopt(M_ARENA_MAX, 4);
#if !TESPR_SESSION_UNDER_ASAN
    // The sanitizer's frames are larger: there the default stays.
    pthread_attr_t a;
    if (::pthread_attr_init(&a) == 0) {
        ::pthread_attr_setstacksize(&a, 4u << 20);
        ::pthread_setattr_default_np(&a);
        ::pthread_attr_destroy(&a);
    }
#endif
}

[[noreturn]] void sessionMain(int fd, const json& start, std::shared_ptr<const CompanyFiles> files,
                              const SessionPrepare& prepare)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);     // the starter's end is the session's
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    reserveLittle();
    // Memory and threads are watched by the starter (what the process really has, not what it reserves).
    const json& l = start.at("limits");
    if (auto cpu = l.value("cpuSeconds", 0))
        limit(RLIMIT_CPU, static_cast<rlim_t>(cpu));
    if (auto n = l.value("openFiles", 0))
        limit(RLIMIT_NOFILE, static_cast<rlim_t>(n));
    try {
        // Pages, metafiles and PDFs the session writes go with the clerk's folder, which the server
        // removes when the clerk leaves, even after a crash or a kill.
        if (const std::string own = start.value("own", ""); !own.empty())
            moveProcessTempFolder(fs::path(own) / "temp");
        SessionChild(fd, start, std::move(files), prepare).run();
    } catch (...) {
        ::_exit(1);
    }
    ::_exit(0);
}

// ---- The starter: single-threaded; forks the session processes, reaps them and says how each ended.

// What the starter watches of one session process, and the limit it stopped it at.
struct Watched {
    std::uint64_t residentBytes = 0;    // 0: not watched
    int threads = 0;
    LimitMet met = LimitMet::None;
};

// A session process's resident memory and its threads, from /proc; false when it is gone.
bool usage(pid_t pid, std::uint64_t& residentBytes, int& threads)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status)
        return false;
    residentBytes = 0;
    threads = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            residentBytes = std::strtoull(line.c_str() + 6, nullptr, 10) << 10;
        else if (line.starts_with("Threads:"))
            threads = std::atoi(line.c_str() + 8);
    }
    return true;
}

// Stops each session process that holds more than its limits let it, and keeps which limit it met.
void watch(std::map<pid_t, Watched>& kids)
{
    for (auto& [pid, w] : kids) {
        if (w.met != LimitMet::None || (!w.residentBytes && !w.threads))
            continue;
        std::uint64_t resident = 0;
        int threads = 0;
        if (!usage(pid, resident, threads))
            continue;
        if (w.residentBytes && resident > w.residentBytes)
            w.met = LimitMet::Memory;
        else if (w.threads && threads > w.threads)
            w.met = LimitMet::Threads;
        if (w.met != LimitMet::None)
            ::kill(pid, SIGKILL);
    }
}

// How often the starter looks at what its session processes hold.
constexpr int watchMs = 50;

[[noreturn]] void starterMain(int ctl, std::shared_ptr<const CompanyFiles> files, const SessionPrepare& prepare,
                              pid_t server)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != server)
        ::_exit(0);
    // A terminal's interrupt goes to the server, which signs its clerks out; SIGTERM stops the server too.
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t chld;
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &chld, nullptr);
    const int sfd = ::signalfd(-1, &chld, SFD_CLOEXEC | SFD_NONBLOCK);
    std::map<pid_t, Watched> kids;
    auto reap = [&] {
        int status = 0;
        pid_t p;
        while ((p = ::waitpid(-1, &status, WNOHANG)) > 0) {
            LimitMet met = LimitMet::None;
            if (auto it = kids.find(p); it != kids.end()) {
                met = it->second.met;
                kids.erase(it);
            }
            writeFrame(ctl, {{"ended", p}, {"status", status}, {"limit", static_cast<int>(met)}});
        }
    };
    for (;;) {
        const bool watching = std::any_of(kids.begin(), kids.end(), [](const auto& k) {
            return k.second.residentBytes || k.second.threads;
        });
        pollfd p[2] = {{ctl, POLLIN, 0}, {sfd, POLLIN, 0}};
        if (::poll(p, sfd >= 0 ? 2 : 1, watching ? watchMs : sfd >= 0 ? -1 : 200) < 0 && errno != EINTR)
            break;
        signalfd_siginfo info;
        while (sfd >= 0 && ::read(sfd, &info, sizeof info) == sizeof info) {
        }
        watch(kids);
        reap();
        if (p[0].revents) {
            json head;
            std::string blob;
            int fd = -1;
            if (!readFrame(ctl, head, blob, &fd))
                break;
            pid_t kid = fd >= 0 ? ::fork() : -1;
            if (kid == 0) {
                ::close(ctl);
                if (sfd >= 0)
                    ::close(sfd);
                sessionMain(fd, head, files, prepare);
            }
            if (fd >= 0)
                ::close(fd);
            if (kid > 0) {
                const json& l = head.at("limits");
                kids[kid] = {l.value("memoryMb", std::uint64_t(0)) << 20, l.value("threads", 0)};
            }
            writeFrame(ctl, {{"started", head.value("id", std::uint64_t(0))}, {"pid", kid}});
        }
    }
    for (const auto& [k, w] : kids)
        ::kill(k, SIGKILL);
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
    ::_exit(0);
}

} // namespace

std::string sessionEndText(int status, const SessionLimits& limits, LimitMet met)
{
    if (met == LimitMet::Memory)
        return "it used more memory than a session may (" + std::to_string(limits.memoryMb) + " MB)";
    if (met == LimitMet::Threads)
        return "it ran more threads than a session may (" + std::to_string(limits.threads) + ")";
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == 0)
            return {};
        if (code == outOfMemoryExit)
            return "it used more memory than a session may (" + std::to_string(limits.memoryMb) + " MB)";
        return "it stopped with status " + std::to_string(code);
    }
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGXCPU)
            return "it used more processor time than a session may (" + std::to_string(limits.cpuSeconds) +
                   (limits.cpuSeconds == 1 ? " second)" : " seconds)");
        if (sig == SIGKILL)
            return "it was killed";
        const char* name = ::strsignal(sig);
        return "it failed (" + std::string(name ? name : "signal " + std::to_string(sig)) + ")";
    }
    return "it ended";
}

// ---- The server's side of a session process.

SessionProcess::~SessionProcess()
{
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
    if (reader_.joinable()) {
        if (reader_.get_id() == std::this_thread::get_id())
            reader_.detach();   // the last holder let go on the reader itself, which ends right after
        else
            reader_.join();
    }
    if (fd_ >= 0)
        ::close(fd_);
    if (pidfd_ >= 0)
        ::close(pidfd_);
}

bool SessionProcess::send(const json& request, const std::string& blob)
{
    std::lock_guard lock(writeMu_);
    if (writeFrame(fd_, request, blob))
        return true;
    // A session that takes nothing for the send timeout, or half a frame sent: the link is broken.
    kill();
    ::shutdown(fd_, SHUT_RDWR);
    return false;
}

std::optional<json> SessionProcess::call(json request, std::chrono::milliseconds wait, const std::string& blob)
{
    std::uint64_t id;
    {
        std::lock_guard lock(mu_);
        if (linkClosed_)
            return std::nullopt;
        id = ++nextCall_;
        replies_[id];
    }
    request["id"] = id;
    std::optional<json> answer;
    const bool sent = send(request, blob);
    std::unique_lock lock(mu_);
    if (sent)
        cv_.wait_for(lock, wait, [&] { return replies_[id].has_value() || linkClosed_; });
    answer = std::move(replies_[id]);
    replies_.erase(id);
    return answer;
}

std::uint64_t SessionProcess::newest() const
{
    std::lock_guard lock(mu_);
    return number_;
}

std::vector<std::pair<const char*, std::string>> SessionProcess::eventsSince(std::uint64_t& have, std::uint64_t joined)
{
    std::vector<std::pair<const char*, std::string>> events;
    bool ask = false;
    {
        std::lock_guard lock(mu_);
        if (number_ <= have)
            return events;
        // The steps from `at` to the newest, when they are all kept.
        auto chain = [&](std::uint64_t at) {
            bool started = false;
            for (auto& c : changes_) {
                if (c.from == at) {
                    events.emplace_back("change", c.text);
                    at = c.to;
                    started = true;
                } else if (started) {
                    break;
                }
            }
            return at == number_;
        };
        if (have != 0 && chain(have)) {
            have = number_;
            return events;
        }
        events.clear();
        // A page coming to a session that has gone on since its last whole state is not replayed the windows
        // that opened and closed meanwhile: it waits for the whole state as it is now.
        if (stateNumber_ != 0 && (have != 0 || stateNumber_ >= joined)) {
            events.emplace_back("state", state_);
            if (chain(stateNumber_)) {
                have = number_;
                return events;
            }
        }
        // Neither: the session is asked for its state whole; the page gets it when it comes.
        events.clear();
        ask = !askedWhole_ && !linkClosed_;
        askedWhole_ = true;
    }
    if (ask)
        send({{"op", "whole"}});
    return events;
}

std::uint64_t SessionProcess::waitNewer(std::uint64_t seen, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mu_);
    cv_.wait_for(lock, timeout, [&] { return number_ > seen; });
    return number_;
}

void SessionProcess::publishLocal(const std::function<std::string(std::uint64_t)>& stateText, bool signedOut)
{
    {
        std::lock_guard lock(mu_);
        ++number_;
        state_ = stateText(number_);
        stateNumber_ = number_;
        changes_.clear();
        sessionNumber_ = UINT64_MAX;    // the session publishes no more after the server's own
        signedOut_ = signedOut;
    }
    cv_.notify_all();
}

bool SessionProcess::signedOut() const
{
    std::lock_guard lock(mu_);
    return signedOut_;
}

bool SessionProcess::busy() const
{
    std::lock_guard lock(mu_);
    return busy_;
}

std::string SessionProcess::failure() const
{
    std::lock_guard lock(mu_);
    return failure_;
}

bool SessionProcess::ended() const
{
    std::lock_guard lock(mu_);
    return gone_;
}

std::optional<std::string> SessionProcess::died() const
{
    std::lock_guard lock(mu_);
    return died_;
}

void SessionProcess::exited(int status, LimitMet met)
{
    {
        std::lock_guard lock(mu_);
        status_ = status;
        met_ = met;
    }
    cv_.notify_all();
}

void SessionProcess::kill()
{
    std::lock_guard lock(mu_);
    if (status_ || pid_ <= 0)
        return;
    if (pidfd_ < 0 || ::syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) != 0)
        ::kill(pid_, SIGKILL);
}

void SessionProcess::read()
{
    json head;
    std::string blob;
    while (readFrame(fd_, head, blob)) {
        const std::string kind = head.value("kind", "");
        if (kind == "state") {
            const auto number = head.value("number", std::uint64_t(0));
            const auto split = std::min<std::size_t>(head.value("stateLength", std::size_t(0)), blob.size());
            const bool whole = head.value("whole", false);
            {
                std::lock_guard lock(mu_);
                if (sessionNumber_ && number < *sessionNumber_)
                    continue;
                if (!sessionNumber_ || number > *sessionNumber_) {
                    // Kept by a number of the server's own, so that a state the server makes follows on.
                    ++number_;
                    if (sessionNumber_ && head.contains("from") && head["from"] == *sessionNumber_)
                        changes_.push_back({number_ - 1, number_, blob.substr(split)});
                    else
                        changes_.clear();
                    while (changes_.size() > 64)
                        changes_.pop_front();
                    sessionNumber_ = number;
                    signedOut_ = head.value("signedOut", false);
                }
                if (whole) {
                    state_ = blob.substr(0, split);
                    stateNumber_ = number_;
                    askedWhole_ = false;
                }
            }
            cv_.notify_all();
        } else if (kind == "status") {
            std::lock_guard lock(mu_);
            busy_ = head.value("busy", false);
            failure_ = head.value("failure", "");
        } else if (kind == "reply") {
            {
                std::lock_guard lock(mu_);
                auto it = replies_.find(head.value("id", std::uint64_t(0)));
                if (it != replies_.end())
                    it->second = std::move(head);
            }
            cv_.notify_all();
        } else if (kind == "log" && log_) {
            log_(head.value("line", ""));
        }
    }
    // The link is down: the process ended, or will soon. Its wait status comes from the starter.
    std::unique_lock lock(mu_);
    linkClosed_ = true;
    cv_.notify_all();
    if (!cv_.wait_for(lock, 3s, [&] { return status_.has_value(); })) {
        lock.unlock();
        kill();
        lock.lock();
        cv_.wait_for(lock, 10s, [&] { return status_.has_value(); });
    }
    const std::string why = status_ ? sessionEndText(*status_, limits_, met_) : "it ended";
    const bool unasked = !ending_;
    if (unasked)
        died_ = why;
    lock.unlock();
    if (!why.empty() && onEnd_)
        onEnd_(*this, why, unasked);
    lock.lock();
    gone_ = true;
    cv_.notify_all();
}

void SessionProcess::end(std::chrono::milliseconds grace)
{
    {
        std::lock_guard lock(mu_);
        ending_ = ending_ || !gone_;
    }
    send({{"op", "signOut"}});
    {
        std::unique_lock lock(mu_);
        if (!cv_.wait_for(lock, grace, [&] { return gone_; })) {
            lock.unlock();
            kill();
            lock.lock();
        }
        cv_.wait(lock, [&] { return gone_; });
    }
    if (reader_.joinable() && reader_.get_id() != std::this_thread::get_id())
        reader_.join();
}

// ---- The server's link to the starter.

SessionStarter::SessionStarter(std::shared_ptr<const CompanyFiles> files, SessionPrepare prepare)
{
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        throw std::runtime_error("the server cannot make its session starter's link");
    const pid_t server = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(sv[0]);
        ::close(sv[1]);
        throw std::runtime_error("the server cannot start its session starter");
    }
    if (pid_ == 0) {
        ::close(sv[0]);
        starterMain(sv[1], std::move(files), prepare, server);
    }
    ::close(sv[1]);
    fd_ = sv[0];
    reader_ = std::thread([this] { read(); });
}

SessionStarter::~SessionStarter()
{
    // The starter reads the end of its link, kills what is left and is reaped here.
    ::shutdown(fd_, SHUT_WR);
    if (reader_.joinable())
        reader_.join();
    ::close(fd_);
    int status;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::shared_ptr<SessionProcess> SessionStarter::start(const SessionStart& start,
                                                      std::function<void(const std::string&)> log,
                                                      std::function<void(SessionProcess&, const std::string&, bool)> onEnd)
{
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        throw std::runtime_error("no link for a session process");
    // A session that takes nothing for this long is taken as broken, so no request worker waits on it.
    timeval patience{5, 0};
    ::setsockopt(sv[0], SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    std::shared_ptr<SessionProcess> p(new SessionProcess);
    p->fd_ = sv[0];
    p->limits_ = start.limits;
    p->log_ = std::move(log);
    p->onEnd_ = std::move(onEnd);
    std::uint64_t id;
    {
        std::lock_guard lock(mu_);
        id = ++nextId_;
        starting_[id] = p;
    }
    json request = {{"id", id},
                    {"user", start.user},
                    {"folder", start.folder.string()},
                    {"own", start.own.string()},
                    {"limits",
                     {{"memoryMb", start.limits.memoryMb},
                      {"cpuSeconds", start.limits.cpuSeconds},
                      {"openFiles", start.limits.openFiles},
                      {"threads", start.limits.threads}}}};
    bool sent;
    {
        std::lock_guard lock(writeMu_);
        sent = writeFrameWithFd(fd_, request, sv[1]);
    }
    ::close(sv[1]);
    int pid = -1;
    {
        std::unique_lock lock(mu_);
        if (sent)
            cv_.wait_for(lock, 10s, [&] { return started_.count(id) || closed_; });
        starting_.erase(id);
        if (auto it = started_.find(id); it != started_.end()) {
            pid = it->second;
            started_.erase(it);
        }
    }
    if (pid <= 0)
        throw std::runtime_error("the session process cannot be started");
    p->reader_ = std::thread([p = p.get()] { p->read(); });
    return p;
}

void SessionStarter::read()
{
    json head;
    std::string blob;
    while (readFrame(fd_, head, blob)) {
        if (head.contains("started")) {
            const auto id = head.value("started", std::uint64_t(0));
            const int pid = head.value("pid", -1);
            {
                std::lock_guard lock(mu_);
                started_[id] = pid;
                auto it = starting_.find(id);
                if (auto p = it != starting_.end() ? it->second.lock() : nullptr; p && pid > 0) {
                    p->pid_ = pid;
                    p->pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
                    byPid_[pid] = p;
                }
            }
            cv_.notify_all();
        } else if (head.contains("ended")) {
            std::shared_ptr<SessionProcess> p;
            {
                std::lock_guard lock(mu_);
                auto it = byPid_.find(head.value("ended", 0));
                if (it != byPid_.end()) {
                    p = it->second.lock();
                    byPid_.erase(it);
                }
            }
            if (p)
                p->exited(head.value("status", 0), static_cast<LimitMet>(head.value("limit", 0)));
        }
    }
    std::vector<std::shared_ptr<SessionProcess>> left;
    {
        std::lock_guard lock(mu_);
        closed_ = true;
        for (auto& [pid, w] : byPid_)
            if (auto p = w.lock())
                left.push_back(p);
        byPid_.clear();
    }
    cv_.notify_all();
    // The starter is gone and with it every session process (they die with it): their end is told as a kill.
    for (auto& p : left)
        p->exited(SIGKILL, LimitMet::None);
}

} // namespace tespr::serve
