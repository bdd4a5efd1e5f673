// Rows a form reserved when it opened (an auto-numbered row, blank until the form's OK), each noted
// against its session until it is saved over or deleted, so that the rows a session leaves reserved go
// when it ends or dies. Runs inside the caller's SQLite transaction. Internal to platform/data.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/SqliteConnection.h"

namespace tespr::sqlitedb {

class Reservations {
public:
    Reservations(Connection& conn, const std::string& owner) : conn_(conn), owner_(owner) {}

    // Notes a new row as this session's reservation. `whole`: inside a whole transaction.
    int note(const std::string& table, std::int64_t id, bool whole);
    // A row saved over or deleted is no longer a reservation: 0 or an err:: code.
    int release(const std::string& table, std::int64_t id, bool whole);

    // Inside a transaction a save's release waits for the commit, so that an undone save leaves the row
    // reserved (and so removed with its form or session).
    void releaseAtCommit(const std::string& table, std::int64_t id) { savedOver_.emplace_back(table, id); }
    // The releases of the transaction now committing; false, the failure kept, when one fails.
    bool releaseSaved();
    void forgetSaved() { savedOver_.clear(); }
    // A whole transaction starts: which files have reserved rows is asked again, once.
    void startWhole() { wholeReserved_.reset(); }

    // Reservations whose rows went by other ways (emptied files, rolled back adds): their row ids may
    // come again with other rows.
    bool dropStale(const std::string& table);
    // The reservations of a table dropped to be made again.
    bool dropTable(const std::string& table);
    // Removes the rows an owner still has reserved, with their notes; `removed` says whether any row went.
    bool removeRowsOf(const std::string& owner, bool& removed);

private:
    Connection& conn_;
    const std::string& owner_;
    std::optional<std::set<std::string>> wholeReserved_;   // files with reserved rows, in a whole transaction
    std::vector<std::pair<std::string, std::int64_t>> savedOver_;   // reserved rows saved in the transaction
};

} // namespace tespr::sqlitedb
