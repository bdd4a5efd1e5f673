// Reserved rows of the company database.
#include "platform/data/SqliteReservations.h"

#include <map>

#include "platform/data/Errors.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

int Reservations::note(const std::string& table, std::int64_t id, bool whole)
{
    if (whole && wholeReserved_)
        wholeReserved_->insert(table);
    Stmt note(conn_.prepare("INSERT OR REPLACE INTO " + std::string(reservedTable) + " (tbl, rid, owner) VALUES (?, ?, ?)"));
    note.bind(1, table);
    note.bind(2, id);
    note.bind(3, owner_);
    return conn_.stepDone(note);
}

int Reservations::release(const std::string& table, std::int64_t id, bool whole)
{
    // A whole transaction holds SQLite's write lock from its start: the reservations there were then,
    // and those it makes itself, are all there can be; a save over a row of another file has none to drop.
    if (whole) {
        if (!wholeReserved_) {
            wholeReserved_.emplace();
            Stmt st(conn_.prepare("SELECT DISTINCT tbl FROM " + std::string(reservedTable)));
            int rc;
            while ((rc = st.step()) == SQLITE_ROW)
                wholeReserved_->insert(st.text(0));
            if (rc != SQLITE_DONE) {
                wholeReserved_.reset();
                return conn_.remember(), conn_.lastFailure();
            }
        }
        if (!wholeReserved_->count(table))
            return err::None;
    }
    Stmt st(conn_.prepare("DELETE FROM " + std::string(reservedTable) + " WHERE tbl=? AND rid=?"));
    st.bind(1, table);
    st.bind(2, id);
    return conn_.stepDone(st);
}

bool Reservations::releaseSaved()
{
    // Most files have no reserved rows at all: those are passed over with one look each.
    std::map<std::string, bool> hasReserved;
    for (const auto& [table, id] : savedOver_) {
        auto [at, first] = hasReserved.emplace(table, false);
        if (first) {
            Stmt st(conn_.prepare("SELECT 1 FROM " + std::string(reservedTable) + " WHERE tbl=? LIMIT 1"));
            st.bind(1, table);
            at->second = st.step() == SQLITE_ROW;
        }
        if (at->second && release(table, id, false) != err::None)
            return false;
    }
    return true;
}

bool Reservations::dropStale(const std::string& table)
{
    Stmt st(conn_.prepare("DELETE FROM " + std::string(reservedTable) + " WHERE tbl=? AND NOT EXISTS (SELECT 1 FROM " +
                          sqlName(table) + " WHERE _rid=" + std::string(reservedTable) + ".rid)"));
    if (!st.get())
        return true;   // the table is gone, and with it the rows
    st.bind(1, table);
    return conn_.stepDone(st) == err::None;
}

bool Reservations::dropTable(const std::string& table)
{
    return conn_.exec("DELETE FROM " + std::string(reservedTable) + " WHERE tbl=" + sqlLiteral(table));
}

bool Reservations::removeRowsOf(const std::string& owner, bool& removed)
{
    std::vector<std::pair<std::string, std::int64_t>> rows;
    {
        Stmt st(conn_.prepare("SELECT tbl, rid FROM " + std::string(reservedTable) + " WHERE owner=?"));
        if (!st.get())
            return false;
        st.bind(1, owner);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            rows.emplace_back(st.text(0), st.integer(1));
        if (rc != SQLITE_DONE) {
            conn_.remember();
            return false;
        }
    }
    for (const auto& [table, id] : rows) {
        if (!conn_.runOnRows("DELETE FROM " + sqlName(table) + " WHERE _rid=?", id))
            return false;
    }
    removed = !rows.empty();
    Stmt st(conn_.prepare("DELETE FROM " + std::string(reservedTable) + " WHERE owner=?"));
    st.bind(1, owner);
    return conn_.stepDone(st) == err::None;
}

} // namespace tespr::sqlitedb
