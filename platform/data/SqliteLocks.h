// The lock table: file locks of transactions, record holds and in-use marks, each a row naming its
// owner, set by one atomic test-and-set; and who holds a file's work (its lock, pending work, reserved
// rows), so that a dead holder is found before anyone reads that work. Whether a holder is dead, and
// undoing it, are the database's. Internal to platform/data.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/SqliteConnection.h"

namespace tespr::sqlitedb {

// The kind of a transaction's file lock.
inline constexpr const char* fileLock = "file";

class LockTable {
public:
    LockTable(Connection& conn, const std::string& owner) : conn_(conn), owner_(owner) {}

    // The owner of a lock, or "".
    std::string holder(const std::string& kind, const std::string& name);
    // The owner of a lock when it is another session, or "".
    std::string otherHolder(const std::string& kind, const std::string& name);
    // Takes a lock for this session, whoever had it (inside the caller's SQLite transaction).
    void set(const std::string& kind, const std::string& name);
    // Takes a lock unless another owner has it: 0, with `holder` its owner after (this session's when
    // taken), or the failure.
    int tryMark(const std::string& kind, const std::string& name, std::string& holder);
    void unmark(const std::string& kind, const std::string& name);

    enum class Which { All, Files, AllButFiles };
    // Drops an owner's locks of the kind asked; false, the failure kept, when it cannot.
    bool drop(const std::string& owner, Which which);

    // The other sessions whose work is in a table: its file lock, reserved rows or journal entries.
    // `version` is SQLite's data version now (-1: unknown); while it stands, a table found clear is not
    // asked again.
    std::vector<std::string> othersHolding(const std::string& table, std::int64_t version);
    // Every owner of any work in the database: locks, journal entries or reserved rows.
    std::vector<std::string> everyHolder();
    // What SQLite put back may have been another session's: tables found clear are asked again.
    void forgetClear() { clearOfOthers_.clear(); }

private:
    Connection& conn_;
    const std::string& owner_;
    // Tables found without another session's locks, journal or reserved rows, with the data version then.
    std::unordered_map<std::string, std::int64_t> clearOfOthers_;
};

} // namespace tespr::sqlitedb
