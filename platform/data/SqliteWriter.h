// SQLite's write transactions as the company database takes them: each short, begun once SQLite's
// write lock is had within the caller's wait; and the group that a transaction's writes share, so that
// its rows cost one commit per group rather than one each. A group ends when it is full or old, and
// before the session does anything else (settle()), so that the write lock is never held across a
// wait for the user. Internal to platform/data.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/data/Errors.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteJournal.h"
#include "platform/data/SqliteKeptReads.h"

namespace tespr::sqlitedb {

class Writer {
public:
    using Clock = std::chrono::steady_clock;

    // `journal`: its layouts go with a rolled back write; `kept`: the reads an abandoned SQLite
    // transaction makes stale.
    Writer(Connection& conn, Journal& journal, KeptReads& kept) : conn_(conn), journal_(journal), kept_(kept) {}

    // SQLite's own wait for another connection's write lock ends with the caller's wait (see onBusy);
    // called on every connection opened.
    void listen();
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    std::chrono::milliseconds lockWait() const { return lockWait_; }

    // While it stands, SQLite waits for the write lock up to `deadline`.
    class Busy {
    public:
        Busy(Writer& w, Clock::time_point deadline) : w_(w), savedDeadline_(w.busyDeadline_), savedArmed_(w.busyArmed_)
        {
            w_.busyDeadline_ = deadline;
            w_.busyArmed_ = true;
        }
        ~Busy()
        {
            w_.busyDeadline_ = savedDeadline_;
            w_.busyArmed_ = savedArmed_;
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Writer& w_;
        Clock::time_point savedDeadline_;
        bool savedArmed_;
    };
    // Waiting up to the lock wait from now.
    Clock::time_point lockDeadline() const { return Clock::now() + lockWait_; }

    // Stores the group, then begins SQLite's write transaction: 0 or the failure.
    int begin();
    // Commits when the statements before went well; else, or when the commit fails, rolls back.
    int commitIf(bool ok);
    int commit() { return commitIf(true); }
    // Gives up SQLite's transaction after a failure, keeping the failure's own message.
    void abandon();
    // SQLite put back a transaction or a write: layouts stored since are gone, and their ids may come
    // again with other names; rows read since may be gone too.
    void forgetLayouts()
    {
        journal_.forgetLayouts();
        kept_.clear();
    }

    // Runs a write inside SQLite's transaction as a savepoint of its own: a refused one leaves the
    // writes before it alone.
    template <class Body>
    int savepoint(Body body)
    {
        if (!conn_.control("SAVEPOINT w"))
            return conn_.lastFailure();
        const int rc = body();
        if (rc != err::None) {
            forgetLayouts();
            conn_.control("ROLLBACK TO w");
        }
        conn_.control("RELEASE w");
        return rc;
    }
    // Runs a lean write (one whose refusals all come before it changes anything, a refused statement
    // being undone by SQLite itself) with no savepoint, which would copy each page the write touches.
    // `partly`: it was refused, yet a part of it stands (a failure of the disk, not a refusal) or SQLite
    // gave up its transaction: what the transaction wrote can then only be undone.
    template <class Body>
    int lean(Body body, bool& partly)
    {
        const std::int64_t before = changes();
        const int rc = body();
        partly = rc != err::None && (changes() != before || sqlite3_get_autocommit(conn_.handle()));
        return rc;
    }

    // The running transaction's group.
    bool grouping() const { return group_; }
    // Whether writes the caller was told of were lost: the transaction can only be undone.
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }
    // Commits the group's writes; when that fails they are lost (failed()).
    int settle();
    // A group kept past its time by work that reads between writes (a report printed inside a
    // transaction) is stored at the next read, so that other sessions wait no longer than that.
    void settleIfOld();
    // Whether the group has to be stored before it takes another write.
    bool due(Clock::time_point now) const { return group_ && (writes_ >= maxWrites || now - start_ > maxTime); }
    // Starts a group inside the SQLite transaction just begun, with a write to `table`.
    void start(const std::string& table, Clock::time_point now);
    // Whether the group writes to `table` for the first time.
    bool meets(const std::string& table) { return tables_.insert(table).second; }
    void wrote() { ++writes_; }
    // A part of a write stands though the write failed: the group's writes can only be undone.
    void giveUp();
    // The group is over (committed or abandoned by the caller).
    void end();
    // The transaction is over: what failed with it is forgotten.
    void reset();

    // Changes whenever another connection has committed to the file since this one last asked; -1
    // when unknown.
    std::int64_t dataVersion();
    // The same, asked by a statement left in `reading` unfinished outside a group: SQLite's read
    // transaction it began stays open for the reads that follow, until `reading` is emptied.
    std::int64_t dataVersion(std::optional<Stmt>& reading);
    // Counts the times another connection's commits were seen (each unknown answer counting as one);
    // it only grows.
    std::uint64_t othersCommits();

private:
    static int onBusy(void* self, int count);
    // Rows written through this connection, the journal's layouts aside.
    std::int64_t changes() const { return sqlite3_total_changes64(conn_.handle()) - journal_.ownChanges(); }

    // A group as long as a clerk's save takes, so that the journal of its rows, written and dropped in
    // one SQLite transaction, never reaches the file; other sessions' writes wait at most about this long.
    static constexpr int maxWrites = 20000;
    static constexpr std::chrono::milliseconds maxTime{250};

    Connection& conn_;
    Journal& journal_;
    KeptReads& kept_;
    std::chrono::milliseconds lockWait_{5000};
    bool busyArmed_ = false;
    Clock::time_point busyDeadline_{};
    bool group_ = false;
    bool failed_ = false;
    std::int64_t groupDataVersion_ = -1;   // dataVersion() within the group
    int writes_ = 0;
    Clock::time_point start_{};
    std::set<std::string> tables_;   // files whose lock the group has seen
    std::int64_t lastDataVersion_ = -1;   // othersCommits()'s
    std::uint64_t othersSeen_ = 0;
};

} // namespace tespr::sqlitedb
