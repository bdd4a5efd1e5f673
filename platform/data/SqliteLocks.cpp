// The lock table and the holders of a table's work.
#include "platform/data/SqliteLocks.h"

#include <algorithm>

namespace tespr::sqlitedb {

std::string LockTable::holder(const std::string& kind, const std::string& name)
{
    Stmt st(conn_.prepare("SELECT owner FROM " + std::string(locksTable) + " WHERE kind=? AND name=?"));
    st.bind(1, kind);
    st.bind(2, name);
    return st.step() == SQLITE_ROW ? st.text(0) : std::string();
}

std::string LockTable::otherHolder(const std::string& kind, const std::string& name)
{
    std::string h = holder(kind, name);
    // A free lock and one this session holds both give an empty string, so a caller that must tell
    // them apart needs holder().
    return h == owner_ ? std::string() : h;
}

void LockTable::set(const std::string& kind, const std::string& name)
{
    Stmt st(conn_.prepare("INSERT OR REPLACE INTO " + std::string(locksTable) + " (kind, name, owner) VALUES (?, ?, ?)"));
    st.bind(1, kind);
    st.bind(2, name);
    st.bind(3, owner_);
    st.step();
}

// A return of 0 says only that the statements ran, not that the lock was taken: the caller has to
// compare holderNow with its own owner id. Marking again what this session already holds changes
// nothing and names this session.
int LockTable::tryMark(const std::string& kind, const std::string& name, std::string& holderNow)
{
    {
        // One statement both tests and takes the lock; a separate look beforehand would let two
        // sessions find it free. The block ends this statement before the owner is read back.
        Stmt st(conn_.prepare("INSERT INTO " + std::string(locksTable) +
                              " (kind, name, owner) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"));
        st.bind(1, kind);
        st.bind(2, name);
        st.bind(3, owner_);
        if (int rc = conn_.stepDone(st))
            return rc;
    }
    holderNow = holder(kind, name);
    return 0;
}

void LockTable::unmark(const std::string& kind, const std::string& name)
{
    // The owner is part of the condition, so a session that lost its mark to another's set() does
    // not delete the new owner's row.
    Stmt st(conn_.prepare("DELETE FROM " + std::string(locksTable) + " WHERE kind=? AND name=? AND owner=?"));
    st.bind(1, kind);
    st.bind(2, name);
    st.bind(3, owner_);
    st.step();
}

bool LockTable::drop(const std::string& owner, Which which)
{
    // Files and AllButFiles split an owner's rows between them: for an owner with a file lock and
    // a record hold, Files deletes the first and leaves the second.
    return conn_.exec("DELETE FROM " + std::string(locksTable) + " WHERE owner=" + sqlLiteral(owner) +
                      (which == Which::Files         ? " AND kind='file'"
                       : which == Which::AllButFiles ? " AND kind<>'file'"
                                                     : ""));
}

std::vector<std::string> LockTable::othersHolding(const std::string& table, std::int64_t version)
{
    // A table that held no other session's work when last looked at still holds none while no other
    // session has written since: every walk reads pages, and each would otherwise ask again.
    if (auto clear = clearOfOthers_.find(table); version >= 0 && clear != clearOfOthers_.end() && clear->second == version)
        return {};
    std::vector<std::string> owners;
    {
        // The numbered parameters let two binds serve both halves, and UNION names an owner found
        // in both tables once.
        Stmt st(conn_.prepare("SELECT owner FROM " + std::string(locksTable) + " WHERE kind='file' AND name=?1 AND owner<>?2"
                              " UNION SELECT owner FROM " + std::string(reservedTable) + " WHERE tbl=?1 AND owner<>?2"));
        // Returning here leaves clearOfOthers_ untouched, so a table is not noted as clear on the
        // strength of a query that never ran.
        if (!st.get())
            return {};
        st.bind(1, table);
        st.bind(2, owner_);
        while (st.step() == SQLITE_ROW)
            owners.push_back(st.text(0));
    }
    // The journal's owners of the table one by one, each a search of its index, however many entries
    // this or another session has there.
    for (std::string after;;) {
        // Each round starts past the owner found last: with 1000 entries of "a" and 2 of "b",
        // three searches are made, giving "a", "b" and then no row.
        Stmt st(conn_.prepare("SELECT owner FROM " + std::string(journalTable) + " WHERE tbl=? AND owner>? ORDER BY owner LIMIT 1"));
        if (!st.get())
            return {};
        st.bind(1, table);
        st.bind(2, after);
        if (st.step() != SQLITE_ROW)
            break;
        after = st.text(0);
        // `after` moves on for this session's own entries too, or the loop would find them again
        // for ever; they are just not listed.
        if (after != owner_ && std::find(owners.begin(), owners.end(), after) == owners.end())
            owners.push_back(after);
    }
    // Only an empty result with a known version is remembered; any other drops the older note.
    if (owners.empty() && version >= 0)
        clearOfOthers_[table] = version;
    else
        clearOfOthers_.erase(table);
    return owners;
}

// This session's own id is in the list too when it holds anything, unlike in othersHolding.
std::vector<std::string> LockTable::everyHolder()
{
    std::vector<std::string> owners;
    Stmt st(conn_.prepare("SELECT owner FROM " + std::string(locksTable) + " UNION SELECT owner FROM " +
                          std::string(journalTable) + " UNION SELECT owner FROM " + std::string(reservedTable)));
    while (st.step() == SQLITE_ROW)
        owners.push_back(st.text(0));
    return owners;
}

} // namespace tespr::sqlitedb
