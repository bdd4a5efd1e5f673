/*
 * Gives each clerk who signs in a process, a private folder and a watcher thread, and takes them
 * away again at sign-out, after the idle time or when the server stops. What the process publishes
 * is picked up by the watcher, which pushes it to the clerk's open browser streams as server-sent
 * events. The map of clerks and the count of starting ones share mu_, which is released while a
 * process starts or ends, since both can be slow. Where both locks are needed, mu_ is taken before
 * a clerk's own mu. At shutdown stop() belongs before signOutAll(), so that no sign-in adds a
 * clerk behind its back.
 */
#include "app/serve/Clerks.h"

#include <sodium.h>
#include <stdlib.h>

#include <stdexcept>

#include "app/serve/BrowserUi.h"
#include "app/serve/Front.h"
#include "app/serve/Server.h"
#include "app/serve/SessionProcess.h"
#include "app/serve/StateJson.h"
#include "platform/data/Database.h"
#include "platform/runtime/Paths.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string randomHex()
{
    unsigned char bytes[32];   // 256 bits
    randombytes_buf(bytes, sizeof bytes);
    // Two digits a byte and the closing zero that sodium_bin2hex writes: 65 characters for 32
    // bytes.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

// A folder of the clerk's own (0700) for printed PDFs and rendered pages, in the process's private one.
fs::path privateFolder()
{
    std::string pattern = (processTempFolder() / "clerk-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so `pattern` is the real folder
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no private folder for the clerk");
    return pattern;
}

// One piece of an HTTP chunked body: the length in hex, then the data, so ":\n\n" becomes
// "3\r\n:\n\n\r\n". `data` must not be empty: a chunk of length 0 ends the whole response.
std::string chunk(const std::string& data)
{
    char size[24];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

// `data` must be a single line: a line break in it would cut the data field short, and a blank
// line would end the event.
std::string eventChunk(const char* event, const std::string& data)
{
    return chunk(std::string("event: ") + event + "\ndata: " + data + "\n\n");
}

} // namespace

// `why` lands in mid-sentence, so it is given without a full stop of its own.
std::string sessionEndedText(const std::string& why)
{
    return "Your session ended: " + why + ". What its windows had not saved was undone; sign in again to go on.";
}

// Brings a new stream up to date from 0 before the watcher takes it over. What is published
// between this catch-up and the lock is not lost, as the watcher goes on from `have`.
void Clerk::addStream(const std::shared_ptr<EventStream>& stream)
{
    std::uint64_t have = 0;
    const std::uint64_t joined = process->newest();
    auto events = process->eventsSince(have, joined);
    std::lock_guard lock(streamsMu);
    // Read under streamsMu: a pass of watch() that sees `quit` set takes the lock after this, so
    // it finds the stream in the list and ends it.
    bool ok = !quit;
    for (auto& [name, data] : events)
        ok = ok && stream->push(eventChunk(name, data));
    if (!ok)
        return stream->end();
    streams.push_back({stream, have, joined, Clock::now()});
}

void Clerk::watch()
{
    std::uint64_t seen = 0;
    for (;;) {
        seen = process->waitNewer(seen, 100ms);     // also how soon a sign-out is noticed
        // Decided before the events are fetched, so that a state published ahead of the end, such
        // as the signed-out one from leave(), still goes out in this last pass.
        const bool end = quit || (process->signedOut() && process->ended());
        std::lock_guard lock(streamsMu);
        for (auto it = streams.begin(); it != streams.end();) {
            bool ok = true;
            auto events = process->eventsSince(it->last, it->joined);
            for (auto& [name, data] : events)
                ok = ok && it->to->push(eventChunk(name, data));
            if (!events.empty()) {
                it->wrote = Clock::now();
            } else if (Clock::now() - it->wrote > 15s) {
                ok = it->to->push(chunk(":\n\n"));   // a comment, to notice a browser that went away
                it->wrote = Clock::now();
            }
            // The zero-length chunk tells the browser that the response is complete and not cut
            // off.
            if (ok && end)
                it->to->push("0\r\n\r\n");
            if (!ok || end) {
                it->to->end();
                it = streams.erase(it);
            } else {
                ++it;
            }
        }
        if (end)
            return;
    }
}

// The order matters: the process ends first, then a signed-out state is published if it left none,
// and then `quit` lets the watcher send that state and finish. The folder goes last, when the
// process no longer needs it. Not to be called on the watcher's thread, which would join itself.
void Clerk::leave(std::chrono::milliseconds grace)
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
    // There is no watcher when signIn() gives up a clerk because the server is stopping.
    if (watcher.joinable())
        watcher.join();
    std::error_code ec;
    if (!own.empty())
        fs::remove_all(own, ec);
}

Clerks::Clerks(const ServeOptions& options, std::unique_ptr<SessionStarter> starter,
               std::function<void(const std::string&)> log)
    : o_(options), starter_(std::move(starter)), log_(std::move(log))
{
}

Clerks::~Clerks() = default;

// With `touch` false the look-up does not prolong the session. One past its idle time is not found
// even before the sweeper gets to it, so a late request cannot revive it.
std::shared_ptr<Clerk> Clerks::byId(const std::string& id, bool touch)
{
    if (id.empty())
        return nullptr;
    std::lock_guard lock(mu_);
    auto it = clerks_.find(id);
    if (it == clerks_.end())
        return nullptr;
    std::lock_guard clerkLock(it->second->mu);
    if (Clock::now() - it->second->lastSeen > o_.idleTimeout)
        return nullptr;     // the sweeper signs it out
    if (touch)
        it->second->lastSeen = Clock::now();
    return it->second;
}

// A session past its idle time holds no seat, as the sweeper is about to end it.
std::pair<int, int> Clerks::seats(const std::string& user)
{
    // The caller holds mu_, as the map is walked here.
    int all = 0, own = 0;
    const auto now = Clock::now();
    for (auto& [id, clerk] : clerks_) {
        std::lock_guard clerkLock(clerk->mu);
        if (now - clerk->lastSeen > o_.idleTimeout)
            continue;
        ++all;
        own += clerk->user == user;
    }
    return {all, own};
}

Clerks::Started Clerks::signIn(const std::string& user)
{
    auto clerk = std::make_shared<Clerk>();
    clerk->user = user;
    clerk->csrf = randomHex();
    clerk->own = privateFolder();
    const std::string id = randomHex();
    // Each refusal goes through here so that the private folder made above does not stay behind.
    const auto refused = [&](Refused why) {
        std::error_code ec;
        fs::remove_all(clerk->own, ec);
        if (why == Refused::Full)
            log_("sign-in of " + user + " refused: " + std::to_string(o_.maxSessions) + " sessions are open");
        else if (why == Refused::FullForUser)
            log_("sign-in of " + user + " refused: " + user + " has " + std::to_string(o_.maxPerUser) + " sessions open");
        return Started{why, {}, nullptr};
    };
    {
        std::lock_guard lock(mu_);
        const auto [taken, takenByUser] = seats(user);
        // Processes still starting count too: with a limit of 10, 8 clerks signed in and 2
        // starting, the next is refused.
        if (taken + static_cast<int>(starting_) >= o_.maxSessions)
            return refused(Refused::Full);
        if (takenByUser >= o_.maxPerUser)
            return refused(Refused::FullForUser);
        if (stopping_)
            return refused(Refused::Stopping);
        ++starting_;     // the seat is held while the process starts, outside the lock
    }
    // A failed start must not leave this function by exception, or the seat counted in starting_
    // would stay taken.
    try {
        SessionStart start{user, o_.folder, clerk->own, {o_.sessionMemoryMb, o_.sessionCpuSeconds, o_.sessionOpenFiles, o_.sessionThreads}};
        clerk->process = starter_->start(
            start, [this](const std::string& line) { log_(line); },
            [this, user](SessionProcess& p, const std::string& why, bool unasked) { ended(user, p, why, unasked); });
    } catch (const std::exception& e) {
        log_("sign-in of " + user + ": " + e.what());
    }
    {
        // The seat passes from starting_ to the map under one lock, so no other sign-in sees it
        // twice or not at all. stopping_ is looked at again because stop() may have come during
        // the start.
        std::lock_guard lock(mu_);
        --starting_;
        if (clerk->process && !stopping_) {
            clerks_[id] = clerk;
            // The thread holds a reference of its own, so the clerk outlives its removal from the
            // map until leave() has joined the thread.
            clerk->watcher = std::thread([clerk] { clerk->watch(); });
        }
    }
    if (!clerk->process)
        return refused(Refused::NoProcess);
    if (!clerk->watcher.joinable()) {   // the server began to stop meanwhile
        clerk->leave(o_.sessionGrace);
        return refused(Refused::Stopping);
    }
    log_("clerk " + user + " signed in");
    return {Refused::None, id, clerk};
}

void Clerks::signOut(const std::string& id)
{
    std::shared_ptr<Clerk> clerk;
    {
        std::lock_guard lock(mu_);
        auto it = clerks_.find(id);
        if (it == clerks_.end())
            return;
        clerk = it->second;
        // Whoever takes the clerk out of the map ends it; a second sign-out of the same id finds
        // nothing and returns. leave() then runs without mu_, so other clerks do not wait out the
        // grace.
        clerks_.erase(it);
    }
    clerk->leave(o_.sessionGrace);
    log_("clerk " + clerk->user + " signed out");
}

void Clerks::sweep()
{
    // An idle time of 2 s is checked every 500 ms, one of 4 s or more every second.
    const auto every = std::min<Clock::duration>(1s, o_.idleTimeout / 4);
    // A connection of the sweeper's own: the work of clerks whose process died is undone even while
    // no live clerk happens to meet it.
    std::unique_ptr<Database> company = openSqliteDatabase(o_.folder / "company.db");
    std::unique_lock lock(mu_);
    while (!stopping_) {
        // An early wake-up does no harm: the pass merely looks at the clerks sooner.
        sweepCv_.wait_for(lock, every);
        std::vector<std::shared_ptr<Clerk>> idle;
        for (auto it = clerks_.begin(); it != clerks_.end();) {
            std::unique_lock clerkLock(it->second->mu);
            if (Clock::now() - it->second->lastSeen > o_.idleTimeout) {
                clerkLock.unlock();
                // The reference is taken before the erase, which could otherwise destroy the clerk
                // along with its locked or running parts.
                idle.push_back(it->second);
                it = clerks_.erase(it);
            } else {
                ++it;
            }
        }
        lock.unlock();
        for (auto& clerk : idle) {
            clerk->leave(o_.sessionGrace);
            log_("clerk " + clerk->user + " signed out after the idle time");
        }
        if (company)
            company->recoverDeadSessions();
        lock.lock();
    }
}

void Clerks::stop()
{
    {
        std::lock_guard lock(mu_);
        // Set under mu_, which the sweeper holds from testing the flag until it waits, so the
        // notification cannot slip in between.
        stopping_ = true;
    }
    sweepCv_.notify_all();
}

void Clerks::signOutAll()
{
    // The ids are copied first because signOut() takes mu_ itself and erases from the map.
    std::vector<std::string> ids;
    {
        std::lock_guard lock(mu_);
        for (auto& [id, clerk] : clerks_)
            ids.push_back(id);
    }
    // Side by side, so that sessions slow to close do not add up their grace.
    std::vector<std::thread> leaving;
    for (auto& id : ids)
        leaving.emplace_back([this, id] { signOut(id); });
    for (auto& t : leaving)
        t.join();
}

// Undoes at once what sessions whose process died left pending, so that no clerk meets it half done.
void Clerks::recoverDead()
{
    // Failures are logged and go no further, as this runs within the callback that reports a
    // process's end.
    try {
        if (auto company = openSqliteDatabase(o_.folder / "company.db"))
            company->recoverDeadSessions();
    } catch (const std::exception& e) {
        log_(std::string("recovery of a dead session failed: ") + e.what());
    }
}

// A session process that ended without a clean sign-out: its work is undone; when it ended on its own,
// its clerk is told why (a question whose answer signs the clerk out) and no one else notices.
void Clerks::ended(const std::string& user, SessionProcess& process, const std::string& why, bool unasked)
{
    log_("clerk " + user + ": the session process ended: " + why);
    // Undone before the clerk is told, so that signing in again does not meet the half-done work.
    recoverDead();
    if (!unasked)
        return;
    // The state holds the question and no windows. The clerk stays in the map, and so keeps the
    // seat, until signed out or swept as idle.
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

} // namespace tespr::serve
