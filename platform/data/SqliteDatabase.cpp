// The company database on SQLite. SQLite lets one writer in at a time, while a transaction of ours
// must lock only the files it names for as long as its procedure likes (the check run waits for the
// user with fifteen files locked). So every write is its own short SQLite transaction, file locks and
// record marks are rows of a lock table, and a transaction keeps a journal of before-images of the rows
// it changes in its files; rollback writes them back. Each session holds an advisory lock on a file of
// its own while it lives, so that the next session can tell a dead owner from a busy one and undo it.
#include <sqlite3.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "platform/data/Database.h"
#include "platform/data/Errors.h"

namespace tespr {

namespace {

constexpr const char* locksTable = "_tespr_locks";
constexpr const char* journalTable = "_tespr_journal";
constexpr const char* fileLock = "file";

std::string sqlName(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool storesDecimalAsInteger(const Field& f) { return f.digits <= 18; }

const char* sqlType(const Field& f)
{
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: return "REAL NOT NULL DEFAULT 0";
    case FieldType::String:
    case FieldType::CString:
    case FieldType::PString: return "TEXT NOT NULL DEFAULT ''";
    case FieldType::Decimal: return storesDecimalAsInteger(f) ? "INTEGER NOT NULL DEFAULT 0" : "TEXT NOT NULL DEFAULT '0'";
    default: return "INTEGER NOT NULL DEFAULT 0";
    }
}

// A statement that resets itself when it goes out of scope, so a cached one is ready for its next use.
class Stmt {
public:
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    ~Stmt()
    {
        if (s_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return s_; }
    int step() { return sqlite3_step(s_); }
    void bind(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); }
    void bind(int i, std::string_view v) { sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    std::int64_t integer(int i) const { return sqlite3_column_int64(s_, i); }
    std::string text(int i) const
    {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        return p ? std::string(p, sqlite3_column_bytes(s_, i)) : std::string();
    }

private:
    sqlite3_stmt* s_;
};

void bindValue(sqlite3_stmt* st, int i, const Field& f, const Value& v)
{
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: sqlite3_bind_double(st, i, detail::valueToReal(v)); return;
    case FieldType::String:
    case FieldType::CString:
    case FieldType::PString: {
        std::string t = detail::valueToText(v);
        std::string_view clipped = clipView(t);
        sqlite3_bind_text(st, i, clipped.data(), int(clipped.size()), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::Decimal: {
        Decimal d = detail::valueToDecimal(v).rescale(f.places);
        if (storesDecimalAsInteger(f))
            sqlite3_bind_int64(st, i, std::int64_t(d.mantissa()));
        else {
            std::string t = d.toString();
            sqlite3_bind_text(st, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
        }
        return;
    }
    default: sqlite3_bind_int64(st, i, detail::valueToInt(v)); return;
    }
}

// A decimal of more digits than an integer holds, stored as its text.
Decimal wideDecimal(sqlite3_stmt* st, int i, int places)
{
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return Decimal::parse(p ? p : "0").value_or(Decimal()).rescale(places);
}

Value readValue(sqlite3_stmt* st, int i, const Field& f)
{
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: return sqlite3_column_double(st, i);
    case FieldType::String:
    case FieldType::CString:
    case FieldType::PString: {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return p ? std::string(p, sqlite3_column_bytes(st, i)) : std::string();
    }
    case FieldType::Decimal:
        if (storesDecimalAsInteger(f))
            return Decimal::fromParts(sqlite3_column_int64(st, i), f.places);
        else
            return wideDecimal(st, i, f.places);
    default: return std::int64_t(sqlite3_column_int64(st, i));
    }
}

// Before-images in the journal: the row's columns as name, SQLite type and value, so that undoing needs
// no dictionary (the session undoing a dead one's work may not know its files).
void putU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
std::uint32_t getU32(std::string_view in, std::size_t& at)
{
    std::uint32_t v = 0;
    if (at + 4 > in.size())
        throw std::runtime_error("damaged journal image");
    std::memcpy(&v, in.data() + at, 4);
    at += 4;
    return v;
}
std::string getBytes(std::string_view in, std::size_t& at, std::size_t n)
{
    if (at + n > in.size())
        throw std::runtime_error("damaged journal image");
    std::string out(in.substr(at, n));
    at += n;
    return out;
}

std::string newOwnerId()
{
    std::random_device rd;
    std::mt19937_64 gen((std::uint64_t(rd()) << 32) ^ rd() ^ std::uint64_t(::getpid()));
    static std::atomic<unsigned> counter{0};
    char buf[64];
    std::snprintf(buf, sizeof buf, "s%d-%u-%016llx", int(::getpid()), counter++, static_cast<unsigned long long>(gen()));
    return buf;
}

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(const std::filesystem::path& file) : file_(file), owner_(newOwnerId()) {}

    ~SqliteDatabase() override
    {
        endBatch();
        if (active_)
            rollback();
        // A clean close leaves no marks behind.
        if (db_) {
            exec("DELETE FROM " + std::string(locksTable) + " WHERE owner=" + sqlLiteral(owner_));
            for (auto& [sql, st] : cache_)
                sqlite3_finalize(st);
            sqlite3_close_v2(db_);
        }
        if (liveFd_ >= 0) {
            std::error_code ec;
            std::filesystem::remove(liveFile(owner_), ec);
            ::close(liveFd_);
        }
    }

    int open()
    {
        std::error_code ec;
        std::filesystem::create_directories(livenessDir(), ec);
        liveFd_ = ::open(liveFile(owner_).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (liveFd_ < 0 || ::flock(liveFd_, LOCK_EX | LOCK_NB) != 0)
            return err::AccessDenied;
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return err::FileSystemError;
        sqlite3_busy_timeout(db_, 10000);
        // A misspelt column in double quotes must be an error, never a string literal.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // WAL lets readers run beside the one writer; NORMAL sync keeps every commit across a crash of
        // the process (only a power loss may lose the last ones). A larger page cache serves long walks.
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !exec("PRAGMA cache_size=-65536"))
            return err::FileSystemError;
        if (!exec("CREATE TABLE IF NOT EXISTS " + std::string(locksTable) +
                  " (kind TEXT NOT NULL, name TEXT NOT NULL, owner TEXT NOT NULL, PRIMARY KEY(kind, name))") ||
            !exec("CREATE TABLE IF NOT EXISTS " + std::string(journalTable) +
                  " (seq INTEGER PRIMARY KEY, owner TEXT NOT NULL, tbl TEXT NOT NULL, rid INTEGER NOT NULL,"
                  " above INTEGER NOT NULL DEFAULT 0, image BLOB)"))
            return err::FileSystemError;
        recoverDead();
        return err::None;
    }

    int ensureTable(const Schema& s) override
    {
        if (auto it = ensured_.find(s.table); it != ensured_.end() && it->second == s.columns.size())
            return err::None;
        std::string sql = "CREATE TABLE IF NOT EXISTS " + sqlName(s.table) + " (_rid INTEGER PRIMARY KEY";
        for (const Column& c : s.columns)
            sql += ", " + sqlName(c.name) + " " + sqlType(s.fields[c.field]);
        sql += ")";
        if (!exec(sql))
            return err::FileSystemError;
        // A table made by an older dictionary gets the fields added since, blank in its old rows.
        std::set<std::string> present;
        {
            sqlite3_stmt* info = nullptr;
            std::string q = "PRAGMA table_info(" + sqlName(s.table) + ")";
            if (sqlite3_prepare_v2(db_, q.c_str(), -1, &info, nullptr) == SQLITE_OK)
                while (sqlite3_step(info) == SQLITE_ROW)
                    present.insert(lower(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))));
            sqlite3_finalize(info);
        }
        for (const Column& c : s.columns)
            if (!present.count(lower(c.name)) &&
                !exec("ALTER TABLE " + sqlName(s.table) + " ADD COLUMN " + sqlName(c.name) + " " + sqlType(s.fields[c.field])))
                return err::FileSystemError;
        for (const KeyDef& k : s.keys) {
            std::string idx = std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                              sqlName(s.table + "_" + k.name) + " ON " + sqlName(s.table) + " (";
            for (std::size_t i = 0; i < k.parts.size(); ++i)
                idx += (i ? ", " : "") + keyColumn(s, k, i) + (k.parts[i].descending ? " DESC" : "");
            if (!exec(idx + ")"))
                return err::InvalidKey;
        }
        ensured_[s.table] = s.columns.size();
        return err::None;
    }

    int scan(const Schema& s, const Scan& sc, std::vector<Row>& out) override
    {
        out.clear();
        return query(s, sc, [&](sqlite3_stmt* st) { out.push_back(readRow(s, st)); });
    }

    int scanPage(const Schema& s, const Scan& sc, RowPage& out) override
    {
        out.reset(s.columns.size());
        columnReads(s, reads_);
        int rc = query(s, sc, [&](sqlite3_stmt* st) { readCells(reads_, st, out); });
        if (rc)
            out.reset(s.columns.size());
        return rc;
    }

    int fetch(const Schema& s, std::int64_t id, Row& out) override
    {
        if (int rc = ensureTable(s))
            return rc;
        Stmt st(prepare(selectList(s) + " WHERE _rid=?"));
        st.bind(1, id);
        int rc = st.step();
        if (rc == SQLITE_ROW) {
            out = readRow(s, st.get());
            return err::None;
        }
        return rc == SQLITE_DONE ? err::RecordNotFound : err::FileSystemError;
    }

    int insert(const Schema& s, Row& row, int* dupKey) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, [&]() -> int {
            if (int rc = assignAutoInc(s, row))
                return rc;
            auto& [columns, sql] = insertSql_[s.table];
            if (sql.empty() || columns != s.columns.size()) {
                columns = s.columns.size();
                std::string params;
                sql = "INSERT INTO " + sqlName(s.table) + " (";
                for (std::size_t i = 0; i < s.columns.size(); ++i) {
                    sql += (i ? ", " : "") + sqlName(s.columns[i].name);
                    params += i ? ", ?" : "?";
                }
                sql += ") VALUES (" + params + ")";
            }
            Stmt st(prepare(sql));
            for (std::size_t i = 0; i < s.columns.size(); ++i)
                bindValue(st.get(), int(i) + 1, fieldOf(s, int(i)), row.values[i]);
            if (int rc = st.step(); rc != SQLITE_DONE)
                return failure(s, row, 0, rc, dupKey);
            row.id = sqlite3_last_insert_rowid(db_);
            return journal(s.table, row.id, false);
        });
    }

    int update(const Schema& s, const Row& row, int* dupKey) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, [&]() -> int {
            if (int rc = journal(s.table, row.id, true))
                return rc;
            std::string sql = "UPDATE " + sqlName(s.table) + " SET ";
            for (std::size_t i = 0; i < s.columns.size(); ++i)
                sql += (i ? ", " : "") + sqlName(s.columns[i].name) + "=?";
            Stmt st(prepare(sql + " WHERE _rid=?"));
            for (std::size_t i = 0; i < s.columns.size(); ++i)
                bindValue(st.get(), int(i) + 1, fieldOf(s, int(i)), row.values[i]);
            st.bind(int(s.columns.size()) + 1, row.id);
            if (int rc = st.step(); rc != SQLITE_DONE)
                return failure(s, row, row.id, rc, dupKey);
            return sqlite3_changes(db_) ? err::None : err::RecordNotAvailable;
        });
    }

    int remove(const Schema& s, std::int64_t id) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, [&]() -> int {
            if (int rc = journal(s.table, id, true))
                return rc;
            Stmt st(prepare("DELETE FROM " + sqlName(s.table) + " WHERE _rid=?"));
            st.bind(1, id);
            if (st.step() != SQLITE_DONE)
                return err::FileSystemError;
            return sqlite3_changes(db_) ? err::None : err::RecordNotAvailable;
        });
    }

    int removeWhere(const Schema& s, const std::vector<Condition>& where) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, [&]() -> int { return deleteMatching(s, where); });
    }

    std::int64_t count(const Schema& s) override
    {
        if (ensureTable(s))
            return 0;
        Stmt st(prepare("SELECT COUNT(*) FROM " + sqlName(s.table)));
        return st.step() == SQLITE_ROW ? st.integer(0) : 0;
    }

    int empty(const Schema& s) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, [&]() -> int { return deleteMatching(s, {}); });
    }

    int recreate(const Schema& s) override
    {
        if (active_ && tables_.count(s.table))
            return err::FileLocked;
        int rc = write(s.table, [&]() -> int { return exec("DROP TABLE IF EXISTS " + sqlName(s.table)) ? 0 : err::FileSystemError; });
        ensured_.erase(s.table);
        dropCache();
        return rc ? rc : ensureTable(s);
    }

    int copyTable(const Schema& s, const std::string& to) override
    {
        if (int rc = ensureTable(s))
            return rc;
        Schema copy = s;
        copy.table = to;
        return write(to, [&]() -> int {
            if (!exec("DROP TABLE IF EXISTS " + sqlName(to)))
                return err::FileSystemError;
            ensured_.erase(to);
            dropCache();
            if (int rc = ensureTable(copy))
                return rc;
            return exec("INSERT INTO " + sqlName(to) + " SELECT * FROM " + sqlName(s.table)) ? 0 : err::FileSystemError;
        });
    }

    int begin(const std::vector<std::string>& tables, std::chrono::milliseconds wait) override
    {
        if (batch_)
            return err::FileLocked;
        if (active_)
            return err::FileLocked;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (!control("BEGIN IMMEDIATE"))
                return err::FileSystemError;
            std::string other;
            for (const std::string& t : tables)
                if (other = lockOwner(fileLock, t); !other.empty())
                    break;
            if (other.empty()) {
                for (const std::string& t : tables)
                    setLock(fileLock, t);
                if (!control("COMMIT")) {
                    control("ROLLBACK");
                    return err::FileSystemError;
                }
                active_ = true;
                tables_ = {tables.begin(), tables.end()};
                return err::None;
            }
            control("ROLLBACK");
            if (!waitFor(other, deadline))
                return err::FileLocked;
        }
    }

    int commit() override
    {
        if (batch_)
            return err::FileLocked;
        if (!active_)
            return err::None;
        // One SQLite transaction: a death in the middle of it leaves the journal whole, so the next
        // session rolls back all of the transaction or finds none of it to undo.
        if (!control("BEGIN IMMEDIATE"))
            return err::FileSystemError;
        bool ok = exec("DELETE FROM " + std::string(journalTable) + " WHERE owner=" + sqlLiteral(owner_)) &&
                  exec("DELETE FROM " + std::string(locksTable) + " WHERE kind='file' AND owner=" + sqlLiteral(owner_));
        if (!ok || !control("COMMIT")) {
            control("ROLLBACK");
            return err::FileSystemError;
        }
        endTransaction();
        return err::None;
    }

    int rollback() override
    {
        if (batch_)
            return err::FileLocked;
        if (!active_)
            return err::None;
        int rc = undo(owner_, true);
        endTransaction();
        return rc;
    }

    bool inTransaction() const override { return active_; }

    int beginBatch() override
    {
        if (batch_)
            return err::None;
        if (!control("BEGIN IMMEDIATE"))
            return err::FileSystemError;
        batch_ = true;
        return err::None;
    }

    int endBatch() override
    {
        if (!batch_)
            return err::None;
        batch_ = false;
        if (!control("COMMIT")) {
            control("ROLLBACK");
            return err::FileSystemError;
        }
        return err::None;
    }
    void setLockWait(std::chrono::milliseconds wait) override { lockWait_ = wait; }

    int mark(const std::string& kind, const std::string& name) override
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            {
                Stmt st(prepare("INSERT INTO " + std::string(locksTable) +
                                " (kind, name, owner) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"));
                st.bind(1, kind);
                st.bind(2, name);
                st.bind(3, owner_);
                if (st.step() != SQLITE_DONE)
                    return err::FileSystemError;
            }
            std::string holder = lockOwnerAny(kind, name);
            if (holder == owner_)
                return err::None;
            if (holder.empty() || !reclaimIfDead(holder))
                return err::RecordHeld;
        }
        return err::RecordHeld;
    }

    void unmark(const std::string& kind, const std::string& name) override
    {
        Stmt st(prepare("DELETE FROM " + std::string(locksTable) + " WHERE kind=? AND name=? AND owner=?"));
        st.bind(1, kind);
        st.bind(2, name);
        st.bind(3, owner_);
        st.step();
    }

    int driverErrorCode() const override { return lastErrorCode_; }
    std::string driverErrorText() const override { return lastErrorText_; }
    std::uint64_t generation() const override { return generation_; }
    const std::string& owner() const override { return owner_; }

private:
    std::filesystem::path livenessDir() const { return std::filesystem::path(file_.string() + ".sessions"); }
    std::filesystem::path liveFile(const std::string& owner) const { return livenessDir() / (owner + ".live"); }

    static std::string sqlLiteral(const std::string& s)
    {
        std::string out = "'";
        for (char c : s) {
            if (c == '\'')
                out += '\'';
            out += c;
        }
        return out + "'";
    }

    // Keeps the database's own account of a failure for the caller's message.
    void remember()
    {
        lastErrorCode_ = sqlite3_extended_errcode(db_);
        lastErrorText_ = sqlite3_errmsg(db_);
    }

    // Transaction control runs often; cached statements save parsing it each time.
    bool control(const char* sql)
    {
        Stmt st(prepare(sql));
        return st.get() && st.step() == SQLITE_DONE;
    }

    bool exec(const std::string& sql)
    {
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            remember();
        return rc == SQLITE_OK;
    }

    sqlite3_stmt* prepare(const std::string& sql)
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

    void dropCache()
    {
        for (auto& [sql, st] : cache_)
            sqlite3_finalize(st);
        cache_.clear();
    }

    static const Field& fieldOf(const Schema& s, int column) { return s.fields[s.columns[column].field]; }

    static std::string keyColumn(const Schema& s, const KeyDef& k, std::size_t part)
    {
        int col = k.parts[part].column;
        std::string c = sqlName(s.columns[col].name);
        if (k.noCase() && fieldOf(s, col).isText())
            c += " COLLATE NOCASE";
        return c;
    }

    // Runs a walk's query, handing each row to `take` while the statement is on it.
    template <class Take>
    int query(const Schema& s, const Scan& sc, Take take)
    {
        if (int rc = ensureTable(s))
            return rc;
        std::string sql = selectList(s) + " WHERE 1";
        std::vector<std::pair<const Field*, const Value*>> binds;
        const KeyDef* k = sc.key >= 0 ? &s.keys[sc.key] : nullptr;
        if (k) {
            for (std::size_t i = 0; i < sc.prefix.size() && i < k->parts.size(); ++i) {
                sql += " AND " + keyColumn(s, *k, i) + "=?";
                binds.push_back({&fieldOf(s, k->parts[i].column), &sc.prefix[i]});
            }
        }
        for (const Condition& c : sc.where) {
            static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
            sql += " AND " + sqlName(s.columns[c.column].name) + ops[c.op] + "?";
            binds.push_back({&fieldOf(s, c.column), &c.value});
        }
        const std::vector<OrderTerm> terms = orderTerms(s, k, sc);
        std::vector<Value> idValue;
        if (sc.hasBound)
            sql += " AND " + boundClause(terms, sc, binds, idValue);
        sql += " ORDER BY ";
        for (const OrderTerm& t : terms)
            sql += t.column + ((t.descending != !sc.forward) ? " DESC, " : " ASC, ");
        if (!k || !k->unique() || !sc.order.empty())
            sql += std::string("_rid") + (sc.forward ? " ASC" : " DESC");
        else
            sql.resize(sql.size() - 2);
        sql += " LIMIT " + std::to_string(std::max(1, sc.limit));
        Stmt st(prepare(sql));
        if (!st.get())
            return err::FileSystemError;
        int i = 1;
        for (auto& [f, v] : binds) {
            if (f)
                bindValue(st.get(), i++, *f, *v);
            else
                st.bind(i++, std::get<std::int64_t>(*v));
        }
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            take(st.get());
        if (rc != SQLITE_DONE)
            remember();
        return rc == SQLITE_DONE ? err::None : err::FileSystemError;
    }

    std::string selectList(const Schema& s) const
    {
        std::string sql = "SELECT _rid";
        for (const Column& c : s.columns)
            sql += ", " + sqlName(c.name);
        return sql + " FROM " + sqlName(s.table);
    }

    static Row readRow(const Schema& s, sqlite3_stmt* st)
    {
        Row r;
        r.id = sqlite3_column_int64(st, 0);
        r.values.reserve(s.columns.size());
        for (std::size_t i = 0; i < s.columns.size(); ++i)
            r.values.push_back(readValue(st, int(i) + 1, fieldOf(s, int(i))));
        return r;
    }

    // How each column of a schema is read into a page's cells, with the accessor readValue uses for its
    // field; worked out once per page rather than per cell.
    enum class CellRead : std::uint8_t { Integer, Real, Text, Decimal, WideDecimal };
    struct ColumnRead {
        CellRead how;
        int places;
    };

    static void columnReads(const Schema& s, std::vector<ColumnRead>& out)
    {
        out.clear();
        for (std::size_t i = 0; i < s.columns.size(); ++i) {
            const Field& f = fieldOf(s, int(i));
            switch (f.type) {
            case FieldType::Real:
            case FieldType::SReal: out.push_back({CellRead::Real, 0}); break;
            case FieldType::String:
            case FieldType::CString:
            case FieldType::PString: out.push_back({CellRead::Text, 0}); break;
            case FieldType::Decimal:
                out.push_back({storesDecimalAsInteger(f) ? CellRead::Decimal : CellRead::WideDecimal, f.places});
                break;
            default: out.push_back({CellRead::Integer, 0}); break;
            }
        }
    }

    static void readCells(const std::vector<ColumnRead>& reads, sqlite3_stmt* st, RowPage& page)
    {
        RowPage::Cell* cell = page.addRow(sqlite3_column_int64(st, 0));
        int col = 1;
        for (const ColumnRead& r : reads) {
            switch (r.how) {
            case CellRead::Integer: RowPage::setInteger(*cell, sqlite3_column_int64(st, col)); break;
            case CellRead::Real: RowPage::setReal(*cell, sqlite3_column_double(st, col)); break;
            case CellRead::Decimal: RowPage::setDecimal(*cell, sqlite3_column_int64(st, col), r.places); break;
            case CellRead::WideDecimal: page.setWideDecimal(*cell, wideDecimal(st, col, r.places)); break;
            case CellRead::Text: putText(page, *cell, st, col); break;
            }
            ++cell;
            ++col;
        }
    }

    static void putText(RowPage& page, RowPage::Cell& cell, sqlite3_stmt* st, int col)
    {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        page.setText(cell, p ? p : "", p ? std::size_t(sqlite3_column_bytes(st, col)) : 0);
    }

    // A column of the walk's order as SQL (quoted from the schema, with its collation) and its direction.
    struct OrderTerm {
        std::string column;
        const Field* field;
        bool descending;
    };

    // The walk's order: the scan's own columns when it has them, else the key's parts.
    std::vector<OrderTerm> orderTerms(const Schema& s, const KeyDef* k, const Scan& sc) const
    {
        std::vector<OrderTerm> terms;
        for (const OrderPart& p : sc.order) {
            std::string c = sqlName(s.columns[p.column].name);
            if (p.noCase && fieldOf(s, p.column).isText())
                c += " COLLATE NOCASE";
            terms.push_back({std::move(c), &fieldOf(s, p.column), p.descending});
        }
        if (sc.order.empty() && k)
            for (std::size_t i = 0; i < k->parts.size(); ++i)
                terms.push_back({keyColumn(s, *k, i), &fieldOf(s, k->parts[i].column), k->parts[i].descending});
        return terms;
    }

    // "After the bound" in the walk's order. Parts of one direction compare as one row value, which
    // SQLite answers from an index; mixed directions spell the comparison out.
    std::string boundClause(const std::vector<OrderTerm>& terms, const Scan& sc,
                            std::vector<std::pair<const Field*, const Value*>>& binds, std::vector<Value>& idValue)
    {
        struct BoundPart {
            std::string column;
            const Field* field;
            const Value* value;
            bool descending;
        };
        std::vector<BoundPart> parts;
        for (std::size_t i = 0; i < sc.bound.size() && i < terms.size(); ++i)
            parts.push_back({terms[i].column, terms[i].field, &sc.bound[i], terms[i].descending});
        idValue.assign(1, Value(std::int64_t(sc.boundId.value_or(0))));
        if (sc.boundId)
            parts.push_back({"_rid", nullptr, &idValue[0], false});
        if (parts.empty())
            return "1";
        auto op = [&](const BoundPart& p, bool last) {
            bool greater = p.descending == !sc.forward;
            return std::string(greater ? ">" : "<") + (last && sc.inclusive ? "=" : "");
        };
        bool sameDirection = std::all_of(parts.begin(), parts.end(),
                                         [&](const BoundPart& p) { return p.descending == parts[0].descending; });
        if (sameDirection) {
            std::string lhs = "(", rhs = "(";
            for (std::size_t i = 0; i < parts.size(); ++i) {
                lhs += (i ? ", " : "") + parts[i].column;
                rhs += i ? ", ?" : "?";
                binds.push_back({parts[i].field, parts[i].value});
            }
            return lhs + ") " + op(parts[0], true) + " " + rhs + ")";
        }
        std::string out = "(";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            out += i ? " OR (" : "(";
            for (std::size_t j = 0; j < i; ++j) {
                out += parts[j].column + "=? AND ";
                binds.push_back({parts[j].field, parts[j].value});
            }
            out += parts[i].column + op(parts[i], i + 1 == parts.size()) + "?)";
            binds.push_back({parts[i].field, parts[i].value});
        }
        return out + ")";
    }

    // A failed write: a unique index refused it (the key is named), or something worse.
    int failure(const Schema& s, const Row& row, std::int64_t self, int rc, int* dupKey)
    {
        remember();
        if ((rc & 0xFF) != SQLITE_CONSTRAINT)
            return err::FileSystemError;
        int dup = findDuplicate(s, row, self);
        if (dupKey)
            *dupKey = dup;
        return dup >= 0 ? err::DuplicateKey : err::FileSystemError;
    }

    // The key that a row would duplicate, or -1.
    int findDuplicate(const Schema& s, const Row& row, std::int64_t self)
    {
        for (std::size_t k = 0; k < s.keys.size(); ++k) {
            const KeyDef& key = s.keys[k];
            if (!key.unique())
                continue;
            std::string sql = "SELECT 1 FROM " + sqlName(s.table) + " WHERE _rid<>?";
            for (std::size_t i = 0; i < key.parts.size(); ++i)
                sql += " AND " + keyColumn(s, key, i) + "=?";
            Stmt st(prepare(sql + " LIMIT 1"));
            st.bind(1, self);
            for (std::size_t i = 0; i < key.parts.size(); ++i)
                bindValue(st.get(), int(i) + 2, fieldOf(s, key.parts[i].column), row.values[key.parts[i].column]);
            if (st.step() == SQLITE_ROW)
                return int(k);
        }
        return -1;
    }

    int assignAutoInc(const Schema& s, Row& row)
    {
        for (const KeyDef& k : s.keys) {
            if (!k.autoInc())
                continue;
            const int col = k.parts.back().column;
            if (detail::valueToInt(row.values[col]) != 0)
                continue;
            std::string sql = "SELECT MAX(" + sqlName(s.columns[col].name) + ") FROM " + sqlName(s.table) + " WHERE 1";
            for (std::size_t i = 0; i + 1 < k.parts.size(); ++i)
                sql += " AND " + keyColumn(s, k, i) + "=?";
            Stmt st(prepare(sql));
            for (std::size_t i = 0; i + 1 < k.parts.size(); ++i)
                bindValue(st.get(), int(i) + 1, fieldOf(s, k.parts[i].column), row.values[k.parts[i].column]);
            if (st.step() != SQLITE_ROW)
                return err::FileSystemError;
            Value next = std::int64_t(st.integer(0) + 1);
            // Through the field, so the stored value has the field's type.
            row.values[col] = fieldOf(s, col).type == FieldType::Decimal ? Value(detail::valueToDecimal(next)) : next;
        }
        return err::None;
    }

    int deleteMatching(const Schema& s, const std::vector<Condition>& where)
    {
        std::string cond = " WHERE 1";
        for (const Condition& c : where)
            cond += " AND " + sqlName(s.columns[c.column].name) + "=?";
        auto bindAll = [&](Stmt& st) {
            for (std::size_t i = 0; i < where.size(); ++i)
                bindValue(st.get(), int(i) + 1, fieldOf(s, where[i].column), where[i].value);
        };
        if (journalling(s.table)) {
            std::vector<std::int64_t> ids;
            {
                Stmt st(prepare("SELECT _rid FROM " + sqlName(s.table) + cond));
                bindAll(st);
                while (st.step() == SQLITE_ROW)
                    ids.push_back(st.integer(0));
            }
            for (std::int64_t id : ids)
                if (int rc = journal(s.table, id, true))
                    return rc;
        }
        Stmt st(prepare("DELETE FROM " + sqlName(s.table) + cond));
        bindAll(st);
        return st.step() == SQLITE_DONE ? err::None : err::FileSystemError;
    }

    // Runs one write as a short SQLite transaction, waiting up to the lock wait while another session
    // has the table locked.
    template <class Body>
    int write(const std::string& table, Body body)
    {
        if (batch_) {
            if (!control("SAVEPOINT w"))
                return err::FileSystemError;
            int rc = lockOwner(fileLock, table).empty() ? body() : err::FileLocked;
            if (rc != err::None)
                control("ROLLBACK TO w");
            control("RELEASE w");
            ++generation_;
            return rc;
        }
        const auto deadline = std::chrono::steady_clock::now() + lockWait_;
        for (;;) {
            if (!control("BEGIN IMMEDIATE"))
                return err::FileSystemError;
            std::string other = lockOwner(fileLock, table);
            if (other.empty()) {
                int rc = body();
                if (rc != err::None) {
                    control("ROLLBACK");
                    return rc;
                }
                if (!control("COMMIT")) {
                    control("ROLLBACK");
                    return err::FileSystemError;
                }
                ++generation_;
                return err::None;
            }
            control("ROLLBACK");
            if (!waitFor(other, deadline))
                return err::FileLocked;
        }
    }

    // Sleeps a little before the next try; false when the deadline has passed. A dead holder is undone
    // at once instead.
    bool waitFor(const std::string& holder, std::chrono::steady_clock::time_point deadline)
    {
        if (reclaimIfDead(holder))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }

    bool journalling(const std::string& table) const { return active_ && tables_.count(table); }

    // Keeps the before-image of a row of a table in this session's transaction. New rows need no image:
    // the first one notes the table's highest row id before it (the table is locked, so every row added
    // after it lies above), and undoing deletes the rows above that mark; a new row that reuses a lower
    // id gets an entry of its own.
    int journal(const std::string& table, std::int64_t id, bool existing)
    {
        if (!journalling(table))
            return err::None;
        if (!existing) {
            auto mark = highWater_.find(table);
            if (mark != highWater_.end() && id > mark->second)
                return err::None;
            if (mark == highWater_.end()) {
                Stmt top(prepare("SELECT IFNULL(MAX(_rid), 0) FROM " + sqlName(table) + " WHERE _rid<>?"));
                top.bind(1, id);
                const std::int64_t below = top.step() == SQLITE_ROW ? top.integer(0) : id - 1;
                Stmt ins(prepare("INSERT INTO " + std::string(journalTable) + " (owner, tbl, rid, above) VALUES (?, ?, ?, 1)"));
                ins.bind(1, owner_);
                ins.bind(2, table);
                ins.bind(3, below);
                if (ins.step() != SQLITE_DONE)
                    return err::FileSystemError;
                highWater_[table] = below;
                if (id > below)
                    return err::None;
            }
        }
        std::string image;
        bool found = false;
        if (existing) {
            Stmt st(prepare("SELECT * FROM " + sqlName(table) + " WHERE _rid=?"));
            st.bind(1, id);
            if (st.step() == SQLITE_ROW) {
                found = true;
                int n = sqlite3_column_count(st.get());
                putU32(image, std::uint32_t(n));
                for (int i = 0; i < n; ++i) {
                    std::string name = sqlite3_column_name(st.get(), i);
                    putU32(image, std::uint32_t(name.size()));
                    image += name;
                    int type = sqlite3_column_type(st.get(), i);
                    image += char(type);
                    if (type == SQLITE_INTEGER) {
                        std::int64_t v = st.integer(i);
                        image.append(reinterpret_cast<const char*>(&v), 8);
                    } else if (type == SQLITE_FLOAT) {
                        double v = sqlite3_column_double(st.get(), i);
                        image.append(reinterpret_cast<const char*>(&v), 8);
                    } else if (type != SQLITE_NULL) {
                        std::string v = st.text(i);
                        putU32(image, std::uint32_t(v.size()));
                        image += v;
                    }
                }
            }
            if (!found)
                return err::None;
        }
        Stmt ins(prepare("INSERT INTO " + std::string(journalTable) + " (owner, tbl, rid, image) VALUES (?, ?, ?, ?)"));
        ins.bind(1, owner_);
        ins.bind(2, table);
        ins.bind(3, id);
        if (found)
            sqlite3_bind_blob(ins.get(), 4, image.data(), int(image.size()), SQLITE_TRANSIENT);
        return ins.step() == SQLITE_DONE ? err::None : err::FileSystemError;
    }

    // Writes back the before-images of an owner's journal, newest first, and drops its locks and marks.
    int undo(const std::string& owner, bool fileLocksOnly)
    {
        struct Entry {
            std::string table;
            std::int64_t id;
            bool above;
            bool hasImage;
            std::string image;
        };
        if (!control("BEGIN IMMEDIATE"))
            return err::FileSystemError;
        std::vector<Entry> entries;
        {
            Stmt st(prepare("SELECT tbl, rid, above, image FROM " + std::string(journalTable) +
                            " WHERE owner=? ORDER BY seq DESC"));
            st.bind(1, owner);
            while (st.step() == SQLITE_ROW) {
                Entry e{st.text(0), st.integer(1), st.integer(2) != 0, sqlite3_column_type(st.get(), 3) != SQLITE_NULL, {}};
                if (e.hasImage)
                    e.image.assign(static_cast<const char*>(sqlite3_column_blob(st.get(), 3)), sqlite3_column_bytes(st.get(), 3));
                entries.push_back(std::move(e));
            }
        }
        try {
            for (const Entry& e : entries) {
                sqlite3_stmt* del = nullptr;
                std::string sql = "DELETE FROM " + sqlName(e.table) + (e.above ? " WHERE _rid>?" : " WHERE _rid=?");
                sqlite3_prepare_v2(db_, sql.c_str(), -1, &del, nullptr);
                sqlite3_bind_int64(del, 1, e.id);
                sqlite3_step(del);
                sqlite3_finalize(del);
                if (e.hasImage)
                    restoreImage(e.table, e.image);
            }
        } catch (const std::exception&) {
            control("ROLLBACK");
            return err::FileSystemError;
        }
        bool ok = exec("DELETE FROM " + std::string(journalTable) + " WHERE owner=" + sqlLiteral(owner)) &&
                  exec("DELETE FROM " + std::string(locksTable) + " WHERE owner=" + sqlLiteral(owner) +
                       (fileLocksOnly ? " AND kind='file'" : ""));
        if (!ok || !control("COMMIT")) {
            control("ROLLBACK");
            return err::FileSystemError;
        }
        ++generation_;
        return err::None;
    }

    void restoreImage(const std::string& table, const std::string& image)
    {
        std::size_t at = 0;
        const std::uint32_t n = getU32(image, at);
        std::string cols, params;
        struct V {
            int type;
            std::int64_t i = 0;
            double d = 0;
            std::string t;
        };
        std::vector<V> values;
        for (std::uint32_t c = 0; c < n; ++c) {
            std::string name = getBytes(image, at, getU32(image, at));
            V v;
            v.type = int(static_cast<unsigned char>(getBytes(image, at, 1)[0]));
            if (v.type == SQLITE_INTEGER)
                std::memcpy(&v.i, getBytes(image, at, 8).data(), 8);
            else if (v.type == SQLITE_FLOAT)
                std::memcpy(&v.d, getBytes(image, at, 8).data(), 8);
            else if (v.type != SQLITE_NULL)
                v.t = getBytes(image, at, getU32(image, at));
            cols += (c ? ", " : "") + sqlName(name);
            params += c ? ", ?" : "?";
            values.push_back(std::move(v));
        }
        std::string sql = "INSERT OR REPLACE INTO " + sqlName(table) + " (" + cols + ") VALUES (" + params + ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error("journal names an unknown table");
        for (std::size_t i = 0; i < values.size(); ++i) {
            const V& v = values[i];
            if (v.type == SQLITE_INTEGER)
                sqlite3_bind_int64(st, int(i) + 1, v.i);
            else if (v.type == SQLITE_FLOAT)
                sqlite3_bind_double(st, int(i) + 1, v.d);
            else if (v.type == SQLITE_BLOB)
                sqlite3_bind_blob(st, int(i) + 1, v.t.data(), int(v.t.size()), SQLITE_TRANSIENT);
            else if (v.type == SQLITE_TEXT)
                sqlite3_bind_text(st, int(i) + 1, v.t.data(), int(v.t.size()), SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("journal image does not fit its table");
    }

    void endTransaction()
    {
        highWater_.clear();
        active_ = false;
        tables_.clear();
    }

    // The other owner of a file lock, or "".
    std::string lockOwner(const char* kind, const std::string& name)
    {
        std::string holder = lockOwnerAny(kind, name);
        return holder == owner_ ? std::string() : holder;
    }

    std::string lockOwnerAny(const std::string& kind, const std::string& name)
    {
        Stmt st(prepare("SELECT owner FROM " + std::string(locksTable) + " WHERE kind=? AND name=?"));
        st.bind(1, kind);
        st.bind(2, name);
        return st.step() == SQLITE_ROW ? st.text(0) : std::string();
    }

    void setLock(const char* kind, const std::string& name)
    {
        Stmt st(prepare("INSERT OR REPLACE INTO " + std::string(locksTable) + " (kind, name, owner) VALUES (?, ?, ?)"));
        st.bind(1, kind);
        st.bind(2, name);
        st.bind(3, owner_);
        st.step();
    }

    // A session is alive while it holds the lock on its liveness file.
    bool alive(const std::string& owner) const
    {
        if (owner == owner_)
            return true;
        int fd = ::open(liveFile(owner).c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }

    bool reclaimIfDead(const std::string& owner)
    {
        if (alive(owner))
            return false;
        if (undo(owner, false) != err::None)
            return false;
        std::error_code ec;
        std::filesystem::remove(liveFile(owner), ec);
        return true;
    }

    void recoverDead()
    {
        std::vector<std::string> owners;
        {
            Stmt st(prepare("SELECT owner FROM " + std::string(locksTable) + " UNION SELECT owner FROM " +
                            std::string(journalTable)));
            while (st.step() == SQLITE_ROW)
                owners.push_back(st.text(0));
        }
        for (const std::string& o : owners)
            reclaimIfDead(o);
        // Sessions that died holding nothing leave only their liveness file.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(livenessDir(), ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".live" && !alive(name.substr(0, name.size() - 5)))
                std::filesystem::remove(entry.path(), ec);
        }
    }

    std::filesystem::path file_;
    std::string owner_;
    sqlite3* db_ = nullptr;
    int liveFd_ = -1;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::map<std::string, std::size_t> ensured_;   // tables made or checked, with their column count
    std::unordered_map<std::string, std::pair<std::size_t, std::string>> insertSql_;
    std::vector<ColumnRead> reads_;   // scanPage's, kept for its memory
    bool active_ = false;
    bool batch_ = false;
    std::set<std::string> tables_;
    std::map<std::string, std::int64_t> highWater_;   // per table of the transaction: highest id before it
    std::chrono::milliseconds lockWait_{5000};
    std::uint64_t generation_ = 0;
    int lastErrorCode_ = 0;
    std::string lastErrorText_;
};

} // namespace

std::unique_ptr<Database> openSqliteDatabase(const std::filesystem::path& file, int* status)
{
    auto db = std::make_unique<SqliteDatabase>(file);
    int rc = db->open();
    if (status)
        *status = rc;
    if (rc != err::None)
        return nullptr;
    return db;
}

} // namespace tespr
