// The one SQLite connection the parts of the company database share: the handle, its statements kept
// by their text, and the last failure, which the caller's message quotes. Internal to platform/data.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

// The layer's own tables.
inline constexpr const char* locksTable = "_tespr_locks";
inline constexpr const char* journalTable = "_tespr_journal";
inline constexpr const char* reservedTable = "_tespr_reserved";
inline constexpr const char* sequencesTable = "_tespr_sequences";
inline constexpr const char* layoutsTable = "_tespr_layouts";

// A text as an SQL string literal.
std::string sqlLiteral(const std::string& s);

class Connection {
public:
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens `name` with SQLite's flags, closing the handle before; false (the failure kept) when it fails.
    bool open(const std::string& name, int flags);
    void close();
    sqlite3* handle() const { return db_; }
    bool inSqliteTransaction() const { return !sqlite3_get_autocommit(db_); }

    // A statement kept by its text for the life of the connection (or until dropCache()).
    sqlite3_stmt* prepare(const std::string& sql);
    // The same, kept by the caller too: looking a long statement up by its text costs a hash of it.
    sqlite3_stmt* prepare(const std::string& sql, KeptStatement& kept)
    {
        if (!kept.statement || kept.epoch != cacheEpoch_) {
            kept.statement = prepare(sql);
            kept.epoch = cacheEpoch_;
        }
        return kept.statement;
    }
    // Finalizes every kept statement: a table was dropped or made again.
    void dropCache();

    bool exec(const std::string& sql);
    // Transaction control runs often; cached statements save parsing it each time.
    bool control(const char* sql);
    // Steps a statement to its end: 0, or the failure kept and its err:: code.
    int stepDone(Stmt& st);
    // Steps a statement prepared for one use to its end and frees it; false (its error kept) when it failed.
    bool finishOneOff(sqlite3_stmt* st);
    // One statement on a table that may be gone (then there is nothing to do), bound to a row id.
    bool runOnRows(const std::string& sql, std::int64_t id);

    // Keeps the database's own account of its last failure for the caller's message.
    void remember();
    // A failure of the layer's own, said in words (no SQLite code).
    void fail(std::string why) { fail(0, std::move(why)); }
    void fail(int code, std::string why)
    {
        errorCode_ = code;
        errorText_ = std::move(why);
    }
    int errorCode() const { return errorCode_; }
    const std::string& errorText() const { return errorText_; }
    // Busy means another session has SQLite's write lock for longer than the caller waits: the
    // runtime's locked error.
    int lastFailure() const;

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::uint64_t cacheEpoch_ = 0;   // moves on whenever cache_'s statements are finalized
    int errorCode_ = 0;
    std::string errorText_;
};

} // namespace tespr::sqlitedb
