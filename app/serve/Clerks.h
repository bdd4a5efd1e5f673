// The signed-in clerks: each one's session process, the pages that follow it, its idle time and its end.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tespr::serve {

class EventStream;
class SessionProcess;
class SessionStarter;
struct ServeOptions;

// The question that tells a clerk the session process ended; answering it signs the clerk out.
constexpr int sessionEndedQuestion = 1 << 30;

std::string sessionEndedText(const std::string& why);

// One signed-in clerk as the server holds it.
struct Clerk {
    using Clock = std::chrono::steady_clock;

    std::string user, csrf;
    std::filesystem::path own;          // the clerk's private folder; removed at sign-out
    std::shared_ptr<SessionProcess> process;

    std::mutex mu;
    Clock::time_point lastSeen = Clock::now();

    // A page's stream, its head already sent: the whole state first, then what changes. One watcher
    // thread feeds all the clerk's pages; none of them holds a request worker.
    void addStream(const std::shared_ptr<EventStream>& stream);
    // The watcher's loop, until the clerk leaves.
    void watch();
    // Sign-out: the session process closes its windows and ends (killed after `grace`); the pages are
    // told and their streams end.
    void leave(std::chrono::milliseconds grace);

    struct Stream {
        std::shared_ptr<EventStream> to;
        std::uint64_t last = 0;         // the state it drew
        std::uint64_t joined = 0;       // the newest state when it came
        Clock::time_point wrote;
    };
    std::mutex streamsMu;
    std::vector<Stream> streams;
    std::atomic<bool> quit{false};
    std::thread watcher;
};

class Clerks {
public:
    // `starter` is made before the server has a thread: the session processes are forked from it.
    Clerks(const ServeOptions& options, std::unique_ptr<SessionStarter> starter,
           std::function<void(const std::string&)> log);
    ~Clerks();

    // The clerk of a session id, when the session is live; with `touch` its idle clock restarts.
    std::shared_ptr<Clerk> byId(const std::string& id, bool touch);

    enum class Refused { None, Full, FullForUser, Stopping, NoProcess };
    struct Started {
        Refused refused = Refused::None;
        std::string id;                 // the session id, when it started
        std::shared_ptr<Clerk> clerk;
    };
    // A session for a user whose password was checked, within the caps on sessions.
    Started signIn(const std::string& user);
    void signOut(const std::string& id);

    // The sweeper: signs out clerks past their idle time and undoes what dead sessions left, until stop().
    void sweep();
    void stop();
    // Every clerk, side by side.
    void signOutAll();

private:
    // The seats taken, in all and by `user`. Under mu_.
    std::pair<int, int> seats(const std::string& user);
    void recoverDead();
    void ended(const std::string& user, SessionProcess& process, const std::string& why, bool unasked);

    const ServeOptions& o_;
    std::unique_ptr<SessionStarter> starter_;
    std::function<void(const std::string&)> log_;
    std::mutex mu_;
    std::map<std::string, std::shared_ptr<Clerk>> clerks_;     // by session id
    std::size_t starting_ = 0;          // sign-ins whose session process is starting
    std::atomic<bool> stopping_{false};
    std::condition_variable sweepCv_;
};

} // namespace tespr::serve
