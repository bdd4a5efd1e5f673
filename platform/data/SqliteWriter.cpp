// SQLite write transactions and groups of the company database.
#include "platform/data/SqliteWriter.h"

#include <algorithm>
#include <thread>

#include "platform/data/Errors.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

void Writer::listen() { sqlite3_busy_handler(conn_.handle(), &Writer::onBusy, this); }

// The deadline of the write or transaction at hand, else the lock wait from the first busy moment.
int Writer::onBusy(void* self, int count)
{
    auto& w = *static_cast<Writer*>(self);
    const auto now = Clock::now();
    if (!w.busyArmed_ && count == 0)
        w.busyDeadline_ = now + w.lockWait_;
    if (now >= w.busyDeadline_)
        return 0;
    std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(2), w.busyDeadline_ - now));
    return 1;
}

int Writer::begin()
{
    settle();
    return conn_.control("BEGIN IMMEDIATE") ? err::None : conn_.lastFailure();
}

int Writer::commitIf(bool ok)
{
    if (ok && conn_.control("COMMIT"))
        return err::None;
    const int rc = conn_.lastFailure();
    abandon();
    return rc;
}

void Writer::abandon()
{
    kept_.clear();
    if (!sqlite3_get_autocommit(conn_.handle()))
        sqlite3_exec(conn_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int Writer::settle()
{
    if (!group_)
        return err::None;
    end();
    if (conn_.control("COMMIT"))
        return err::None;
    // The group's writes went with its SQLite transaction: the running transaction can only be undone.
    const int rc = conn_.lastFailure();
    abandon();
    failed_ = true;
    return rc;
}

void Writer::settleIfOld()
{
    if (group_ && Clock::now() - start_ > maxTime)
        settle();
}

void Writer::start(const std::string& table, Clock::time_point now)
{
    group_ = true;
    groupDataVersion_ = -1;
    writes_ = 0;
    start_ = now;
    tables_ = {table};
}

void Writer::giveUp()
{
    end();
    abandon();
    failed_ = true;
}

void Writer::end()
{
    group_ = false;
    tables_.clear();
}

void Writer::reset()
{
    end();
    failed_ = false;
}

std::int64_t Writer::dataVersion()
{
    // A group holds SQLite's write lock: no other connection commits until it ends.
    if (group_ && groupDataVersion_ >= 0)
        return groupDataVersion_;
    Stmt st(conn_.prepare("PRAGMA data_version"));
    const std::int64_t version = st.get() && st.step() == SQLITE_ROW ? st.integer(0) : -1;
    if (group_)
        groupDataVersion_ = version;
    return version;
}

std::int64_t Writer::dataVersion(std::optional<Stmt>& reading)
{
    if (group_)
        return dataVersion();
    // Its own text: the statement the other form steps and resets must not be this one.
    reading.emplace(conn_.prepare("PRAGMA main.data_version"));
    if (reading->get() && reading->step() == SQLITE_ROW)
        return reading->integer(0);
    reading.reset();
    return -1;
}

std::uint64_t Writer::othersCommits()
{
    const std::int64_t others = dataVersion();
    if (others < 0)
        return ++othersSeen_;   // unknown: taken as changed
    if (others != lastDataVersion_) {
        lastDataVersion_ = others;
        ++othersSeen_;
    }
    return othersSeen_;
}

} // namespace tespr::sqlitedb
