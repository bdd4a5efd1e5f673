// The company database's file and tables.
#include "platform/data/SqliteTables.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/data/Errors.h"
#include "platform/data/PageCache.h"
#include "platform/data/SqlitePlans.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

namespace {

// The layer's own tables, made with every new company and added to older ones when they open.
const char* const ownTables[] = {
    "CREATE TABLE IF NOT EXISTS _tespr_locks"
    " (kind TEXT NOT NULL, name TEXT NOT NULL, owner TEXT NOT NULL, PRIMARY KEY(kind, name))",
    // scope: the window's pending work the entry belongs to (0: none); txn: written in the transaction.
    "CREATE TABLE IF NOT EXISTS _tespr_journal"
    " (seq INTEGER PRIMARY KEY, owner TEXT NOT NULL, tbl TEXT NOT NULL, rid INTEGER NOT NULL,"
    " above INTEGER NOT NULL DEFAULT 0, image BLOB, scope INTEGER NOT NULL DEFAULT 0, txn INTEGER NOT NULL DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS _tespr_reserved"
    " (tbl TEXT NOT NULL, rid INTEGER NOT NULL, owner TEXT NOT NULL, PRIMARY KEY(tbl, rid))",
    // The last number given by each auto-number key, per leading key values.
    "CREATE TABLE IF NOT EXISTS _tespr_sequences"
    " (tbl TEXT NOT NULL, key TEXT NOT NULL, prefix TEXT NOT NULL, last INTEGER NOT NULL, PRIMARY KEY(tbl, key, prefix))",
    // The column names of whole-row before-images, once per list of columns, so that each image holds its
    // values alone. Rows are never removed: images of any age may name them.
    "CREATE TABLE IF NOT EXISTS _tespr_layouts (id INTEGER PRIMARY KEY, names BLOB NOT NULL UNIQUE)",
};

// Columns added to the layer's own tables since companies were first made.
const char* const ownColumns[][3] = {
    {"_tespr_journal", "scope", "INTEGER NOT NULL DEFAULT 0"},
    {"_tespr_journal", "txn", "INTEGER NOT NULL DEFAULT 1"},
};
const char* const ownIndexes[] = {
    "CREATE INDEX IF NOT EXISTS _tespr_journal_tbl ON _tespr_journal (tbl, owner)",
    "CREATE INDEX IF NOT EXISTS _tespr_journal_owner ON _tespr_journal (owner, scope)",
};

} // namespace

int systemFailure(Connection& conn, const std::filesystem::path& file, int code)
{
    conn.fail(file.string() + ": " + std::strerror(errno));
    return code;
}

// Made whole under a name of this session's and then linked into place, so that no one ever opens a
// half-made one. Owner-only from the start: it holds the payroll.
int createCompany(Connection& conn, const std::filesystem::path& file, const std::string& owner)
{
    const std::string temp = file.string() + ".new-" + owner;
    int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return systemFailure(conn, file, errno == EACCES || errno == EROFS || errno == EPERM ? err::AccessDenied : err::FileSystemError);
    ::close(fd);
    auto removeTemp = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            ::unlink((temp + suffix).c_str());
    };
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* sql : ownTables)
        ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* sql : ownIndexes)
        ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        conn.fail(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM, db ? sqlite3_errmsg(db) : "out of memory");
    }
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        ok = false;
        conn.fail(conn.errorCode(), "cannot close the new company database");
    }
    if (!ok) {
        removeTemp();
        return err::FileSystemError;
    }
    // Another session may have made the company at the same moment; its file stands.
    if (::link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            std::filesystem::rename(temp, file, ec);
        if (ec) {
            errno = ec.value();
            removeTemp();
            return systemFailure(conn, file, err::FileSystemError);
        }
    }
    removeTemp();
    return err::None;
}

bool readyToWrite(Connection& conn)
{
    // WAL lets readers run beside the one writer; NORMAL sync keeps every commit across a crash of
    // the process (only a power loss may lose the last ones). A larger page cache serves long walks
    // (PageCache.h).
    if (!conn.exec("PRAGMA journal_mode=WAL") || !conn.exec("PRAGMA synchronous=NORMAL") ||
        !conn.exec(data::kCompanyPageCachePragma))
        return false;
    // A write inside a group or batch is a savepoint: the pages it may have to put back are kept in
    // memory, not in a temporary file that grows by a page image for every page each write touches.
    // The log is copied into the file once it holds 4,000 pages (16 MB) rather than SQLite's 1,000: a
    // save of a thousand lines writes some 2,500, and pages that several saves write (the journal's,
    // an employee's lines) are then copied, and waited for on the disk, once rather than each time.
    if (!conn.exec("PRAGMA temp_store=MEMORY") || !conn.exec("PRAGMA wal_autocheckpoint=4000"))
        return false;
    // What a rewrite or a delete frees inside a page it writes anyway is zeroed, so that a secret a row
    // held in the clear does not stay readable in the page beside the row's new image.
    if (!conn.exec("PRAGMA secure_delete=FAST"))
        return false;
    for (const char* sql : ownTables)
        if (!conn.exec(sql))
            return false;
    for (const auto& [table, column, type] : ownColumns)
        if (!columnsOf(conn, table).count(column) &&
            !conn.exec(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + type))
            return false;
    for (const char* sql : ownIndexes)
        if (!conn.exec(sql))
            return false;
    return true;
}

std::string uriOf(const std::string& path)
{
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::set<std::string> columnsOf(Connection& conn, const std::string& table)
{
    std::set<std::string> present;
    sqlite3_stmt* info = nullptr;
    std::string q = "PRAGMA table_info(" + sqlName(table) + ")";
    if (sqlite3_prepare_v2(conn.handle(), q.c_str(), -1, &info, nullptr) == SQLITE_OK)
        while (sqlite3_step(info) == SQLITE_ROW)
            present.insert(lowerName(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))));
    sqlite3_finalize(info);
    return present;
}

int makeTable(Connection& conn, const Schema& s)
{
    if (!conn.exec(createTableSql(s)))
        return conn.lastFailure();
    // A table made by an older dictionary gets the fields added since, blank in its old rows.
    const std::set<std::string> present = columnsOf(conn, s.table);
    if (!present.count("_ver") && !conn.exec("ALTER TABLE " + sqlName(s.table) + " ADD COLUMN _ver INTEGER NOT NULL DEFAULT 0"))
        return conn.lastFailure();
    for (const Column& c : s.columns)
        if (!present.count(lowerName(c.name)) &&
            !conn.exec("ALTER TABLE " + sqlName(s.table) + " ADD COLUMN " + sqlName(c.name) + " " + sqlType(s.fields[c.field])))
            return conn.lastFailure();
    for (const KeyDef& k : s.keys)
        if (!conn.exec(indexSql(s, k)))
            return conn.lastFailure() == err::FileLocked ? err::FileLocked : err::InvalidKey;
    return err::None;
}

int checkTable(Connection& conn, const Schema& s, bool& versioned)
{
    const std::set<std::string> present = columnsOf(conn, s.table);
    if (present.empty())
        return err::FileNotFound;
    for (const Column& c : s.columns)
        if (!present.count(lowerName(c.name)))
            return err::InvalidRecordDeclaration;
    versioned = present.count("_ver") != 0;
    return err::None;
}

} // namespace tespr::sqlitedb
