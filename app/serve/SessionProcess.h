// Each signed-in clerk's session runs as a process of its own, so that a window that overflows its stack,
// crashes or runs away with memory or the processor ends that clerk's session alone.
//
// A single-threaded starter process is forked when the server starts, before the server makes any thread;
// it forks one session process per sign-in (no exec: the session has the server's procedure table), hands
// it one end of a socket pair, holds it to its limits, reaps it and reports how it ended. The session
// process runs the clerk's desks and BrowserUi as the server's threads once did, publishes the state as
// the event stream's JSON and takes the page's actions; the server relays between the two.
//
// Messages on each socket are frames: two 32-bit lengths, a JSON head and a blob of bytes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tespr {
class Session;
}

namespace tespr::serve {

class CompanyFiles;

// Run on each of a session process's Sessions once it is open and signed on; empty for nothing.
using SessionPrepare = std::function<void(Session&)>;

// What a session process may use; 0: no limit of that kind. Memory and threads are what it really has
// (resident memory, threads running), watched from the starter, never the address space it reserves:
// thread stacks and allocator arenas reserve far more than a session ever touches.
struct SessionLimits {
    std::uint64_t memoryMb = 0;         // resident memory
    int cpuSeconds = 0;                 // processor time over the session's life
    int openFiles = 0;
    int threads = 0;
};

struct SessionStart {
    std::string user;
    std::filesystem::path folder;       // the company
    std::filesystem::path own;          // the clerk's private folder
    SessionLimits limits;
};

// The limit a starter stopped a session process at.
enum class LimitMet { None, Memory, Threads };

// Why a session process ended, from its wait status, as the clerk is told it.
std::string sessionEndText(int waitStatus, const SessionLimits& limits, LimitMet met = LimitMet::None);

// The server's side of one session process. Any thread.
class SessionProcess {
public:
    ~SessionProcess();
    SessionProcess(const SessionProcess&) = delete;
    SessionProcess& operator=(const SessionProcess&) = delete;

    int pid() const { return pid_; }

    // Sends a request that has an answer and waits for it; none when the process ended or `wait` passed.
    std::optional<nlohmann::json> call(nlohmann::json request, std::chrono::milliseconds wait,
                                       const std::string& blob = {});
    // Sends a request without an answer; false when the process is gone.
    bool send(const nlohmann::json& request, const std::string& blob = {});

    // The events a page that last drew state `have` (0: none yet) needs to draw the newest: ("change",
    // diff) for each step when the steps since `have` are all kept, else ("state", whole) and the steps
    // since that; `have` becomes the newest. None, `have` kept, while the whole state is asked for.
    // A page that has drawn nothing gets no whole state older than `joined` (newest() when it came): the
    // windows and questions of before it came are gone, and their ids are no longer answered.
    std::vector<std::pair<const char*, std::string>> eventsSince(std::uint64_t& have, std::uint64_t joined);
    // The number of the newest state kept.
    std::uint64_t newest() const;
    // The number of the newest state once one newer than `seen` is published or `timeout` passes.
    std::uint64_t waitNewer(std::uint64_t seen, std::chrono::milliseconds timeout) const;
    // Publishes a state made by the server (the page told the session ended); its number is the next.
    void publishLocal(const std::function<std::string(std::uint64_t number)>& stateText, bool signedOut);
    bool signedOut() const;

    bool busy() const;
    std::string failure() const;
    // Gone, for whatever reason; why it ended on its own (not through end()), when it did.
    bool ended() const;
    std::optional<std::string> died() const;

    // Signs the session out and waits for the process to end; kills it when it has not ended after
    // `grace`. Returns once it is gone and its thread joined.
    void end(std::chrono::milliseconds grace);

private:
    friend class SessionStarter;
    SessionProcess() = default;
    void read();
    void exited(int status, LimitMet met);
    void kill();

    int fd_ = -1;
    int pid_ = 0;
    int pidfd_ = -1;
    SessionLimits limits_;
    std::function<void(const std::string&)> log_;
    std::function<void(SessionProcess&, const std::string& why, bool unasked)> onEnd_;
    std::thread reader_;

    std::mutex writeMu_;
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::uint64_t number_ = 0;          // states kept so far
    std::optional<std::uint64_t> sessionNumber_;    // the session's own number of the newest
    std::string state_;                 // the last state sent whole
    std::uint64_t stateNumber_ = 0;     // its number; 0: none yet
    bool askedWhole_ = false;
    struct Change {
        std::uint64_t from = 0, to = 0;
        std::string text;
    };
    std::deque<Change> changes_;
    bool signedOut_ = false;
    bool busy_ = false;
    std::string failure_;
    std::uint64_t nextCall_ = 0;
    std::map<std::uint64_t, std::optional<nlohmann::json>> replies_;
    bool linkClosed_ = false;
    std::optional<int> status_;         // the wait status, once reaped
    LimitMet met_ = LimitMet::None;     // the limit the starter stopped it at
    bool ending_ = false;               // end() asked
    bool gone_ = false;
    std::optional<std::string> died_;
};

// The starter process and the server's link to it. Made before the server starts a thread.
class SessionStarter {
public:
    // Forks the starter. Throws std::runtime_error when it cannot.
    SessionStarter(std::shared_ptr<const CompanyFiles> files, SessionPrepare prepare);
    // Ends the starter, which kills any session process still left.
    ~SessionStarter();
    SessionStarter(const SessionStarter&) = delete;
    SessionStarter& operator=(const SessionStarter&) = delete;

    // A new session process. `log` gets its log lines; `onEnd` why it ended when it did not end cleanly
    // (a signal, a limit, a kill; `unasked`: not through end()), on the process's own reader thread
    // before end() returns. Throws std::runtime_error when it cannot start.
    std::shared_ptr<SessionProcess> start(const SessionStart& start, std::function<void(const std::string&)> log,
                                          std::function<void(SessionProcess&, const std::string& why, bool unasked)> onEnd);

private:
    void read();

    int fd_ = -1;
    int pid_ = 0;
    std::thread reader_;
    std::mutex writeMu_;
    std::mutex mu_;
    std::condition_variable cv_;
    bool closed_ = false;
    std::uint64_t nextId_ = 0;
    std::map<std::uint64_t, std::weak_ptr<SessionProcess>> starting_;
    std::map<std::uint64_t, int> started_;                  // by request id: the pid
    std::map<int, std::weak_ptr<SessionProcess>> byPid_;
};

} // namespace tespr::serve
