// The shared SQLite connection: kept statements, plain statements and the last failure.
#include "platform/data/SqliteConnection.h"

#include "platform/data/Errors.h"

namespace tespr::sqlitedb {

std::string sqlLiteral(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

bool Connection::open(const std::string& name, int flags)
{
    close();
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK)
        return true;
    remember();
    return false;
}

void Connection::close()
{
    if (!db_)
        return;
    dropCache();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* Connection::prepare(const std::string& sql)
{
    auto it = cache_.find(sql);
    if (it != cache_.end())
        return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        remember();
        return nullptr;
    }
    cache_.emplace(sql, st);
    return st;
}

void Connection::dropCache()
{
    for (auto& [sql, st] : cache_)
        sqlite3_finalize(st);
    cache_.clear();
    ++cacheEpoch_;
}

bool Connection::exec(const std::string& sql)
{
    beforeStep(sql.c_str());
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        remember();
    return rc == SQLITE_OK;
}

bool Connection::control(const char* sql)
{
    Stmt st(prepare(sql));
    if (!st.get())
        return false;
    if (st.step() == SQLITE_DONE)
        return true;
    remember();
    return false;
}

int Connection::stepDone(Stmt& st)
{
    if (!st.get())
        return err::FileSystemError;
    if (st.step() == SQLITE_DONE)
        return err::None;
    remember();
    return lastFailure();
}

bool Connection::finishOneOff(sqlite3_stmt* st)
{
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok)
        remember();
    sqlite3_finalize(st);
    return ok;
}

bool Connection::runOnRows(const std::string& sql, std::int64_t id)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return true;
    }
    sqlite3_bind_int64(st, 1, id);
    return finishOneOff(st);
}

void Connection::remember()
{
    errorCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    errorText_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
}

int Connection::lastFailure() const
{
    return (errorCode_ & 0xFF) == SQLITE_BUSY ? err::FileLocked : err::FileSystemError;
}

} // namespace tespr::sqlitedb
