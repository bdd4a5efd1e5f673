// The company database on SQLite. SQLite lets one writer in at a time, while a transaction of ours
// must lock only the files it names for as long as its procedure likes (the check run waits for the
// user with fifteen files locked). So every write is its own short SQLite transaction, file locks and
// record marks are rows of a lock table, and a transaction keeps a journal of before-images of the rows
// it changes in its files; rollback writes them back. Each session holds an advisory lock on a file of
// its own while it lives, so that the next session can tell a dead owner from a busy one and undo it.
// Rows a form reserved are noted against their session too, and go when it ends or dies unsaved.
// This file holds the transactions and what each write is allowed and joins; the parts it uses sit
// behind the internal headers below.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/EarlierImages.h"
#include "platform/data/PendingRows.h"
#include "platform/data/Database.h"
#include "platform/data/Errors.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteJournal.h"
#include "platform/data/SqliteKeptReads.h"
#include "platform/data/SqliteKeys.h"
#include "platform/data/SqliteLiveness.h"
#include "platform/data/SqliteLocks.h"
#include "platform/data/SqlitePlans.h"
#include "platform/data/SqliteRemovals.h"
#include "platform/data/SqliteReservations.h"
#include "platform/data/SqliteSaves.h"
#include "platform/data/SqliteScopes.h"
#include "platform/data/SqliteStatement.h"
#include "platform/data/SqliteTables.h"
#include "platform/data/SqliteWriter.h"

namespace tespr {

namespace {

using namespace sqlitedb;

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(const std::filesystem::path& file) : file_(file), owner_(newOwnerId()), live_(file_, owner_) {}

    ~SqliteDatabase() override
    {
        endBatch();
        if (active_)
            rollback();
        if (conn_.handle()) {
            if (ready_ && !readOnly_) {
                // Windows still open when the session ends leave nothing of their pending work.
                if (!scopes_.empty() && !active_)
                    undo(owner_, true);
                closeOut();
            }
            conn_.close();
        }
    }

    int open()
    {
        struct stat st {};
        if (::stat(file_.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return systemFailure(conn_, file_, err::AccessDenied);
            if (int rc = createCompany(conn_, file_, owner_))
                return rc;
        } else if (st.st_size == 0) {
            // What a crash inside SQLite's first write leaves; a new company never looks like this.
            conn_.fail("the company database " + file_.string() + " is empty");
            return err::InvalidDataFile;
        }
        const std::string folder = file_.parent_path().empty() ? "." : file_.parent_path().string();
        if (::access(file_.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0)
            return openToRead();
        if (std::string why; int rc = live_.claim(why))
            return conn_.fail(std::move(why)), rc;
        if (!conn_.open(file_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX))
            return err::FileSystemError;
        configure();
        if (!readyToWrite(conn_))
            return openFailure();
        recoverDead();
        ready_ = true;
        return err::None;
    }

    int ensureTable(const Schema& s) override
    {
        if (auto it = ensured_.find(s.table); it != ensured_.end() && it->second == s.columns.size())
            return err::None;
        if (readOnly_) {
            bool versioned = true;
            if (int rc = checkTable(conn_, s, versioned))
                return rc;
            if (!versioned)
                plans_.markUnversioned(s.table);
        } else {
            settle();   // the table is made for good, not with the writes of a group
            if (int rc = makeTable(conn_, s))
                return rc;
        }
        ensured_[s.table] = s.columns.size();
        return err::None;
    }

    int scan(const Schema& s, const Scan& sc, std::vector<Row>& out) override
    {
        out.clear();
        if (!sc.columns.empty()) {
            // Rows of values have every column: a narrowed statement would not select them all.
            Scan whole = sc;
            whole.columns.clear();
            return query(s, whole, [&](sqlite3_stmt* st) { out.push_back(readRow(s, st)); });
        }
        return query(s, sc, [&](sqlite3_stmt* st) { out.push_back(readRow(s, st)); });
    }

    int scanPage(const Schema& s, const Scan& sc, RowPage& out) override
    {
        out.reset(s.columns.size(), sc.columns);
        // Worked out once per schema and columns asked for, not on every page (nor every single read).
        if (&s != readsOf_ || sc.columns != readsColumns_ || readsCount_ != s.columns.size() || readsTable_ != s.table) {
            columnReads(s, reads_, sc.columns);
            readsOf_ = &s;
            readsTable_ = s.table;
            readsColumns_ = sc.columns;
            readsCount_ = s.columns.size();
        }
        // A whole transaction keeps the rows of single reads only: a save that follows a read soon is of a
        // row read alone, while a walk's pages (a batch's lines) are read to be used, not saved over.
        // A narrowed read is kept only there, where nothing journals from it.
        const bool keep = (!whole_ || sc.limit == 1) && (whole_ || sc.columns.empty());
        int rc = query(s, sc, [&](sqlite3_stmt* st) {
            readCells(reads_, st, out);
            if (keep)
                keepRead(s, st, whole_ ? &out : nullptr, sc.columns);
        });
        if (rc)
            out.reset(s.columns.size(), sc.columns);
        return rc;
    }

    int fetch(const Schema& s, std::int64_t id, Row& out) override
    {
        writer_.settleIfOld();
        if (int rc = ensureTable(s))
            return rc;
        std::optional<Stmt> reading;   // declared first: it ends after the row's statement
        recoverDeadHolders(s.table, &reading);
        Stmt st(conn_.prepare(plans_.table(s).select + " WHERE _rid=?"));
        st.bind(1, id);
        int rc = st.step();
        if (rc == SQLITE_ROW) {
            out = readRow(s, st.get());
            keepRead(s, st.get());
            if (auto* work = workCount().load(std::memory_order_relaxed))
                ++work->rows;
            return err::None;
        }
        return rc == SQLITE_DONE ? err::RecordNotFound : err::FileSystemError;
    }

    int insert(const Schema& s, Row& row, int* dupKey) override { return insertRow(s, row, dupKey, false); }
    int reserve(const Schema& s, Row& row, int* dupKey) override
    {
        if (int rc = readOnly_ ? err::None : keepAlive())
            return rc;
        return insertRow(s, row, dupKey, true);
    }

    int insertRow(const Schema& s, Row& row, int* dupKey, bool reserved)
    {
        if (int rc = ensureTable(s))
            return rc;
        // A record's members are bound as they are stored where each can be; otherwise its values serve.
        std::vector<Stored>& cells = insertCells_;
        const bool direct = row.record && recordCells(s, row, cells);
        if (row.record && !direct)
            recordValues(s, row);
        if (direct)
            autoIncValues(s, row);
        else if (int rc = refuseMisfits(conn_, s, row))
            return rc;
        return write(s.table, Lean{}, [&]() -> int {
            // The row first, its numbers' sequences after it: a refused insert has then changed nothing.
            if (int rc = assignAutoNumbers(conn_, s, row, false))
                return rc;
            if (int rc = insertNumbered(conn_, plans_, s, row, direct ? &cells : nullptr, dupKey))
                return rc;
            if (int rc = assignAutoNumbers(conn_, s, row, true))
                return rc;
            if (int rc = journal(s.table, row.id, false))
                return rc;
            return reserved ? reservations_.note(s.table, row.id, whole_) : err::None;
        });
    }

    int update(const Schema& s, Row& row, int* dupKey) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, Lean{}, [&]() -> int {
            TableSql& q = plans_.table(s);
            const bool direct = save_.start(s, row);
            // The stored row is read once: for its before-image when the write is journalled (and then for
            // the columns the save changes), and for its version, compared before anything is journalled
            // or written so that a refused put leaves no trace.
            const bool journalled = journals(s.table);
            const std::vector<int>* only = row.columns;
            bool found = true;
            bool fromKept = false;
            if (journalled) {
                // Inside a transaction the table is this session's alone until it ends, so the row is
                // there to take back the columns the save changes: only those are journalled. Pending
                // work keeps the whole row, which another session may delete meanwhile.
                const bool someOnly = journalling(s.table);
                if (const KeptReads::Row* kept = someOnly ? keptRead(s, q, row.id, only) : nullptr)
                    save_.againstKeptImage(q, *kept);
                else
                    found = save_.againstStored(s, q, row.id, someOnly);
            } else if (const KeptReads::Row* kept = whole_ && tables_.count(s.table) ? keptRow(s, row.id, only) : nullptr) {
                // A whole transaction's files are its own: the row as it read it names the columns that change.
                fromKept = true;
                save_.againstKept(*kept);
            } else {
                found = save_.againstVersion(q, row.id);
            }
            if (!found)
                return err::RecordNotAvailable;
            const std::vector<int>& changed = save_.changed();
            const std::int64_t stored = save_.stored();
            // A value its field cannot hold is refused before anything is written (a record's cells were
            // taken only where they fit). Where the stored row was compared, only the columns the save
            // changes are looked at: the others hold stored values.
            if (int rc = direct                    ? err::None
                         : journalled || fromKept || only ? refuseMisfits(conn_, s, row, changed)
                                                  : refuseMisfits(conn_, s, row))
                return rc;
            if (row.version >= 0) {
                // Changed since it was read, and not last by this session's own writes (another buffer of
                // the same procedure): another clerk's save would be lost.
                if (stored != row.version) {
                    auto own = ownVersions_.find({s.table, row.id});
                    if (own == ownVersions_.end() || own->second != stored)
                        return err::RecordChanged;
                }
            }
            // The row was read in this same SQLite transaction: its version now is one above.
            if (int rc = save_.store(s, q, row, journalled || fromKept || only, dupKey))
                return rc;
            // Journalled after the save, so that a refused save has changed nothing.
            if (journalled)
                if (int rc = journalEntry(s.table, row.id, &save_.image()))
                    return rc;
            row.version = stored + 1;
            ownVersions_[{s.table, row.id}] = row.version;
            kept_.forget(s.table, row.id);
            // Saved over: no longer blank. Inside a transaction the reservation goes with its commit, so
            // that an undone save leaves the row reserved (and so removed with its form or session).
            if (journalling(s.table)) {
                reservations_.releaseAtCommit(s.table, row.id);
                return err::None;
            }
            return reservations_.release(s.table, row.id, whole_);
        });
    }

    int remove(const Schema& s, std::int64_t id) override
    {
        if (int rc = ensureTable(s))
            return rc;
        return write(s.table, Lean{}, [&]() -> int {
            if (journals(s.table)) {
                // The row as it goes is its before-image. Read, then removed by its id: a DELETE ... RETURNING
                // would make SQLite build a temporary table for the one row on every remove.
                const KeptReads::Row* kept = journalling(s.table) ? keptRead(s, plans_.table(s), id) : nullptr;
                if (!kept || !journal_.wholeImage(plans_.table(s), *kept, id, image_)) {
                    Stmt st(conn_.prepare("SELECT * FROM " + sqlName(s.table) + " WHERE _rid=?"));
                    if (!st.get())
                        return err::FileSystemError;
                    st.bind(1, id);
                    const int rc = st.step();
                    if (rc == SQLITE_DONE)
                        return err::RecordNotAvailable;
                    if (rc != SQLITE_ROW)
                        return conn_.remember(), conn_.lastFailure();
                    std::int64_t version = 0;
                    journal_.imageOf(st.get(), image_, version, noColumns_);
                    TableSql& q = plans_.table(s);
                    starColumns(s, q, st.get());
                }
                Stmt st(conn_.prepare("DELETE FROM " + sqlName(s.table) + " WHERE _rid=?"));
                if (!st.get())
                    return err::FileSystemError;
                st.bind(1, id);
                if (int rc = conn_.stepDone(st))
                    return rc;
                kept_.forget(s.table, id);
                if (int rc = journalEntry(s.table, id, &image_))
                    return rc;
                return reservations_.release(s.table, id, whole_);
            }
            Stmt st(conn_.prepare("DELETE FROM " + sqlName(s.table) + " WHERE _rid=?"));
            st.bind(1, id);
            if (int rc = conn_.stepDone(st))
                return rc;
            if (!sqlite3_changes(conn_.handle()))
                return err::RecordNotAvailable;
            return reservations_.release(s.table, id, whole_);
        });
    }

    int removeFound(const Schema& s, const Scan& sc) override
    {
        if (int rc = ensureTable(s))
            return rc;
        recoverDeadHolders(s.table);
        const KeyDef* k = sc.key >= 0 ? &s.keys[sc.key] : nullptr;
        const std::string table = sqlName(s.table), terms = filterTerms(s, k, sc);
        auto bindAll = [&](Stmt& st) { bindFilterTerms(st, s, k, sc); };
        return write(s.table, Lean{}, [&]() -> int {
            if (!journals(s.table)) {
                // A row read before and removed here must not answer a save as though it were still there.
                kept_.forget(s.table);
                Stmt st(conn_.prepare("DELETE FROM " + table + " WHERE _rid IN (SELECT _rid FROM " + table + " WHERE 1" + terms + ")"));
                if (!st.get())
                    return err::FileSystemError;
                bindAll(st);
                if (int rc = conn_.stepDone(st))
                    return rc;
                if (!sqlite3_changes(conn_.handle()))
                    return err::None;
                return reservations_.dropStale(s.table) ? err::None : conn_.lastFailure();
            }
            bool any = false;
            const KeptReads::Rows* kept = journalling(s.table) ? kept_.of(s.table) : nullptr;
            int rc = removeWithImages(conn_, journal_, s, plans_.table(s), terms, bindAll, kept,
                                      [&](std::int64_t id, const std::string& image) {
                                          kept_.forget(s.table, id);
                                          return journalEntry(s.table, id, &image);
                                      }, any);
            if (rc)
                return rc;
            return !any || reservations_.dropStale(s.table) ? err::None : conn_.lastFailure();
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
        recoverDeadHolders(s.table);
        Stmt st(conn_.prepare("SELECT COUNT(*) FROM " + sqlName(s.table)));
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
        int rc = write(s.table, [&]() -> int {
            return conn_.exec("DROP TABLE IF EXISTS " + sqlName(s.table)) &&
                           reservations_.dropTable(s.table)
                       ? 0
                       : err::FileSystemError;
        });
        ensured_.erase(s.table);
        plans_.forget(s.table);
        kept_.forget(s.table);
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
            if (!conn_.exec("DROP TABLE IF EXISTS " + sqlName(to)))
                return err::FileSystemError;
            ensured_.erase(to);
            kept_.forget(to);
            dropCache();
            if (int rc = ensureTable(copy))
                return rc;
            return conn_.exec("INSERT INTO " + sqlName(to) + " SELECT * FROM " + sqlName(s.table)) ? 0 : err::FileSystemError;
        });
    }

    int begin(const std::vector<std::string>& tables, std::chrono::milliseconds wait) override
    {
        if (readOnly_)
            return err::AccessDenied;
        if (batch_)
            return err::FileLocked;
        if (int rc = finishRollback())
            return rc;
        if (active_)
            return err::FileLocked;
        forgetReads();
        if (int rc = keepAlive())
            return rc;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        Writer::Busy busy(writer_, deadline);
        return whenFree(
            deadline,
            [&] {
                std::string other;
                for (const std::string& t : tables)
                    if (other = locks_.otherHolder(fileLock, t); !other.empty())
                        break;
                return other;
            },
            [&] {
                for (const std::string& t : tables)
                    locks_.set(fileLock, t);
                if (int rc = writer_.commit())
                    return rc;
                active_ = true;
                tables_ = {tables.begin(), tables.end()};
                return err::None;
            });
    }

    int beginWhole(const std::vector<std::string>& tables, std::chrono::milliseconds wait) override
    {
        if (readOnly_)
            return err::AccessDenied;
        if (batch_)
            return err::FileLocked;
        if (whole_) {
            // Whole already: the files join it.
            for (const std::string& t : tables)
                if (int rc = join(t))
                    return rc;
            return err::None;
        }
        const bool fresh = !active_;
        if (fresh) {
            if (int rc = begin(tables, wait))
                return rc;
        } else {
            if (rollbackPending_ || lost_ || writer_.failed())
                return transactionGone();
            const auto keep = writer_.lockWait();
            writer_.setLockWait(wait);
            int rc = err::None;
            for (const std::string& t : tables)
                if ((rc = join(t)) != err::None)
                    break;
            writer_.setLockWait(keep);
            if (rc)
                return rc;
        }
        // The writes grouped so far are stored first: the journal undoes them if the whole part is lost.
        if (int rc = settle(); rc || writer_.failed()) {
            if (fresh)
                rollback();
            return rc ? rc : transactionGone();
        }
        Writer::Busy busy(writer_, std::chrono::steady_clock::now() + wait);
        if (int rc = writer_.begin()) {
            if (fresh)
                rollback();
            return rc;
        }
        whole_ = true;
        wholeFree_.clear();
        reservations_.startWhole();
        return err::None;
    }

    int join(const std::string& table) override
    {
        if (!active_ || tables_.count(table))
            return err::None;
        if (readOnly_)
            return err::AccessDenied;
        if (batch_)
            return err::FileLocked;
        if (int rc = refuseLost())
            return rc;
        if (whole_) {
            // No waiting while SQLite's write lock is held: another session's lock refuses at once.
            if (!locks_.otherHolder(fileLock, table).empty())
                return err::FileLocked;
            locks_.set(fileLock, table);
            tables_.insert(table);
            return err::None;
        }
        if (rollbackPending_) {
            if (int rc = finishRollback())
                return rc;
            return transactionGone();
        }
        const auto deadline = writer_.lockDeadline();
        Writer::Busy busy(writer_, deadline);
        return whenFree(
            deadline, [&] { return locks_.otherHolder(fileLock, table); },
            [&] {
                locks_.set(fileLock, table);
                if (int rc = writer_.commit())
                    return rc;
                tables_.insert(table);
                return err::None;
            });
    }

    bool transactionHas(const std::string& table) const override { return active_ && tables_.count(table); }

    int commit() override
    {
        if (batch_)
            return err::FileLocked;
        if (!active_)
            return err::None;
        if (rollbackPending_) {
            // The caller asked for the rollback first; a commit now must not keep what it undoes.
            if (int rc = finishRollback())
                return rc;
            return transactionGone();
        }
        if (lost_) {
            const int rc = transactionGone();
            endTransaction();
            return rc;
        }
        if (writer_.failed()) {
            // Writes the caller was told of are gone: what stands of the transaction is undone.
            const std::string why = conn_.errorText();
            rollbackPending_ = true;
            if (int rc = finishRollback())
                return rc;
            conn_.fail("the transaction's writes could not be stored (" + why + ")");
            return err::FileSystemError;
        }
        Writer::Busy busy(writer_, writer_.lockDeadline());
        // One SQLite transaction, the last group's writes with it: a death in the middle of it leaves the
        // journal whole, so the next session rolls back all of the transaction or finds none of it to undo.
        // A whole transaction's writes are in SQLite's transaction already; its commit keeps them.
        const bool inGroup = writer_.grouping() || whole_;
        writer_.end();
        whole_ = false;
        if (!inGroup)
            if (int rc = writer_.begin())
                return rc;
        // Entries of a window's pending work outlive the transaction, as that work's.
        bool ok = journal_.commit() && reservations_.releaseSaved() && locks_.drop(owner_, LockTable::Which::Files);
        if (ok && std::size_t(sqlite3_changes(conn_.handle())) != tables_.size()) {
            // Another session took the locks for a dead one's: what was written here is undone.
            writer_.abandon();
            lost_ = true;
            const int rc = transactionGone();
            endTransaction();
            return rc;
        }
        if (int rc = writer_.commitIf(ok)) {
            // The last group's writes went with the failed commit.
            if (inGroup)
                writer_.fail();
            return rc;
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
        if (lost_) {
            // Undone already by the session that took the locks.
            endTransaction();
            return err::None;
        }
        if (whole_) {
            // SQLite puts back every write since beginWhole; the journal undoes what came before it.
            whole_ = false;
            writer_.abandon();
            forgetWhole();
        }
        // The group's writes are stored first, so that the journal undoes them with the rest.
        settle();
        rollbackPending_ = true;
        return finishRollback();
    }

    bool inTransaction() const override { return active_; }

    int beginBatch() override
    {
        if (batch_)
            return err::None;
        if (readOnly_)
            return err::AccessDenied;
        if (whole_)
            return err::FileLocked;
        if (int rc = finishRollback())
            return rc;
        Writer::Busy busy(writer_, writer_.lockDeadline());
        if (int rc = writer_.begin())
            return rc;
        batch_ = true;
        return err::None;
    }

    int endBatch() override
    {
        if (!batch_)
            return err::None;
        batch_ = false;
        return writer_.commit();
    }
    void setLockWait(std::chrono::milliseconds wait) override { writer_.setLockWait(wait); }
    std::chrono::milliseconds lockWait() const override { return writer_.lockWait(); }

    int mark(const std::string& kind, const std::string& name) override
    {
        if (readOnly_)
            return err::AccessDenied;
        if (int rc = keepAlive())
            return rc;
        settle();   // a mark stands at once, whatever becomes of the writes before it
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string holder;
            if (int rc = locks_.tryMark(kind, name, holder))
                return rc;
            if (holder == owner_)
                return err::None;
            if (holder.empty() || !reclaimIfDead(holder))
                return err::RecordHeld;
        }
        return err::RecordHeld;
    }

    void unmark(const std::string& kind, const std::string& name) override
    {
        if (readOnly_)
            return;
        settle();
        locks_.unmark(kind, name);
    }

    std::int64_t openScope(ScopeKind kind) override { return scopes_.open(kind); }

    int keepScope(std::int64_t scope) override
    {
        std::int64_t into = 0;
        if (!scopes_.keep(scope, into) || readOnly_)
            return err::None;
        return ownWrite([&] { return journal_.keepScope(scope, into); });
    }

    int undoScope(std::int64_t scope) override
    {
        int rc = err::None;
        for (std::int64_t inner : scopes_.undo(scope)) {
            if (readOnly_)
                break;
            Writer::Busy busy(writer_, writer_.lockDeadline());
            if (int r = undo(owner_, Undo::Scope, inner); r && !rc)
                rc = r;
        }
        return rc;
    }

    bool pending() const override { return scopes_.pending() != 0; }

    // Whether the row is another session's pending work: written by a window of that session, alive or
    // dead, that has not reached its OK, and so goes back as it was should that window give up.
    bool pendingElsewhere(const std::string& table, std::int64_t rid) { return journal_.pendingElsewhere(table, rid); }
    bool emptyLog()
    {
        int logged = 0, copied = 0;
        return !readOnly_ && sqlite3_get_autocommit(conn_.handle()) &&
               sqlite3_wal_checkpoint_v2(conn_.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &copied) ==
                   SQLITE_OK;
    }

    int settle() override { return writer_.settle(); }

    void setWriteRefusal(int depth) override { refusal_ = depth; }
    int writeRefusal() const override { return refusal_; }

    void recoverDeadSessions() override
    {
        if (!readOnly_ && !batch_ && (writer_.grouping() || sqlite3_get_autocommit(conn_.handle())))
            recoverDead();
    }

    int driverErrorCode() const override { return conn_.errorCode(); }
    std::string driverErrorText() const override { return conn_.errorText(); }
    std::uint64_t generation() const override { return generation_; }
    std::uint64_t contentVersion() override
    {
        // Another connection's commit moves SQLite's data version; this connection's writes move the
        // generation. Both only grow here, so their sum changes with either.
        return writer_.othersCommits() + generation_;
    }
    const std::string& owner() const override { return owner_; }
    bool readOnly() const override { return readOnly_; }

private:

    // At the open a file that is no database is a damaged company.
    int openFailure()
    {
        conn_.remember();
        return (conn_.errorCode() & 0xFF) == SQLITE_NOTADB ? err::InvalidDataFile : conn_.lastFailure();
    }

    void configure()
    {
        writer_.listen();
        sqlite3_commit_hook(conn_.handle(), &countCommit, nullptr);
        sqlite3_rollback_hook(conn_.handle(), [](void* w) { static_cast<Writer*>(w)->forgetLayouts(); }, &writer_);
        // A misspelt column in double quotes must be an error, never a string literal.
        sqlite3_db_config(conn_.handle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(conn_.handle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }

    // A company on a medium this process cannot write. SQLite needs its shared-memory file to read a
    // WAL database; where none can be made, the files are taken as they are (nobody can write them).
    int openToRead()
    {
        readOnly_ = true;
        for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
            const std::string uri = uriOf(file_.string()) + options;
            if (!conn_.open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX))
                continue;
            configure();
            if (conn_.exec("SELECT COUNT(*) FROM sqlite_master")) {
                ready_ = true;
                return err::None;
            }
        }
        return conn_.lastFailure();
    }

    // Before this session leaves work of its own in the database (a transaction, a mark, a reserved
    // row), its liveness file is there, so that no other session takes the work for a dead one's.
    int keepAlive()
    {
        if (std::string why; int rc = live_.keepAlive(why))
            return conn_.fail(std::move(why)), rc;
        return err::None;
    }

    // At a clean close: this session's reserved rows and marks go. The file locks of a transaction that
    // could not be undone stay with its journal, for the next session to undo.
    void closeOut()
    {
        Writer::Busy busy(writer_, writer_.lockDeadline());
        if (writer_.begin())
            return;
        writer_.commitIf(removeReservedRows(owner_) &&
                 locks_.drop(owner_, active_ ? LockTable::Which::AllButFiles : LockTable::Which::All));
    }

    // Removes the rows an owner still has reserved, inside the caller's SQLite transaction.
    bool removeReservedRows(const std::string& owner)
    {
        bool removed = false;
        const bool ok = reservations_.removeRowsOf(owner, removed);
        if (removed)
            ++generation_;
        return ok;
    }

    // A rollback asked for and not yet done is tried again; 0 once it is done (or none was asked for).
    int finishRollback()
    {
        if (!rollbackPending_)
            return err::None;
        Writer::Busy busy(writer_, writer_.lockDeadline());
        if (int rc = undo(owner_, false))
            return rc;
        endTransaction();
        return err::None;
    }

    // The transaction was undone by another session, which took this one for dead.
    int refuseLost()
    {
        if (!lost_)
            return err::None;
        return transactionGone();
    }

    int transactionGone()
    {
        conn_.fail(lost_           ? "the transaction was undone by another session"
                         : writer_.failed() ? "the transaction's writes could not be stored"
                                        : "the transaction was rolled back");
        return err::FileSystemError;
    }

    void dropCache()
    {
        conn_.dropCache();
        journal_.forgetShapes();
    }

    // Runs a walk's query, handing each row to `take` while the statement is on it.
    template <class Take>
    int query(const Schema& s, const Scan& sc, Take take)
    {
        writer_.settleIfOld();
        if (int rc = ensureTable(s))
            return rc;
        std::optional<Stmt> reading;   // declared first: it ends after the walk's statement
        recoverDeadHolders(s.table, &reading);
        const KeyDef* k = sc.key >= 0 ? &s.keys[sc.key] : nullptr;
        const std::size_t skip = boundPartsInPrefix(k, sc);
        if (!boundInGroup(k, sc, skip))
            return queryPlan(s, plans_.query(s, k, sc, skip), sc, sc.limit, take);
        // Inside a group of equal key values: the rest of the group, then what follows it, each read
        // from where it starts, so that a long group is never passed over again on each page.
        std::int64_t rows = 0;
        const auto counted = [&](sqlite3_stmt* st) {
            take(st);
            ++rows;
        };
        if (int rc = queryPlan(s, plans_.query(s, k, sc, skip, BoundForm::InGroup), sc, sc.limit, counted))
            return rc;
        if (rows >= std::max(1, sc.limit))
            return err::None;
        return queryPlan(s, plans_.query(s, k, sc, skip, BoundForm::AfterGroup), sc,
                         std::max(1, sc.limit) - int(rows), take);
    }

    template <class Take>
    int queryPlan(const Schema& s, QueryPlan& plan, const Scan& sc, int limit, Take& take)
    {
        // The plan keeps its statement: looking it up by its text would hash the whole query on every walk.
        Stmt st(conn_.prepare(plan.sql, plan.kept));
        if (!st.get())
            return err::FileSystemError;
        bindQuery(st, s, plan, sc, limit);
        int rc;
        std::uint64_t rows = 0;
        while ((rc = st.step()) == SQLITE_ROW) {
            take(st.get());
            ++rows;
        }
        if (auto* work = workCount().load(std::memory_order_relaxed))
            work->rows += rows;
        if (rc != SQLITE_DONE)
            conn_.remember();
        return rc == SQLITE_DONE ? err::None : err::FileSystemError;
    }

    // Keeps a row just read where it may serve a save soon after: in the running transaction, from a
    // file it holds. `page`, in a whole transaction: the page the row was read into.
    void keepRead(const Schema& s, sqlite3_stmt* st, const RowPage* page = nullptr, const std::vector<int>& only = {})
    {
        if (active_ && !lost_ && tables_.count(s.table) && !plans_.unversioned(s.table))
            kept_.keep(s, st, whole_, page, only);
    }
    const KeptReads::Row* keptRead(const Schema& s, const TableSql& q, std::int64_t id, const std::vector<int>* only = nullptr) const
    {
        return lost_ ? nullptr : kept_.forImages(s, q, id, only);
    }
    const KeptReads::Row* keptRow(const Schema& s, std::int64_t id, const std::vector<int>* only) const
    {
        return lost_ ? nullptr : kept_.row(s, id, only);
    }
    void forgetReads() { kept_.clear(); }

    int deleteMatching(const Schema& s, const std::vector<Condition>& where)
    {
        kept_.forget(s.table);
        const Noting note = [&](std::int64_t id) { return journal(s.table, id, true); };
        if (int rc = removeMatching(conn_, s, where, journals(s.table) ? &note : nullptr))
            return rc;
        return reservations_.dropStale(s.table) ? err::None : conn_.lastFailure();
    }

    // Runs one write as a short SQLite transaction, waiting up to the lock wait while another session
    // has the table locked or SQLite's write lock. A lean write (see Writer::lean) needs no savepoint of
    // its own inside a group.
    struct Lean {};
    template <class Body>
    int write(const std::string& table, Lean, Body body)
    {
        return write(table, body, true);
    }

    template <class Body>
    int write(const std::string& table, Body body, bool lean = false)
    {
        if (readOnly_)
            return err::AccessDenied;
        if (refusal_ > 0) {
            conn_.fail("a window opened to view wrote to " + table);
            return err::AccessDenied;
        }
        if (int rc = finishRollback())
            return rc;
        if (batch_) {
            const int rc = writer_.savepoint([&] {
                return !blocker(table).empty()              ? err::FileLocked
                       : lost_ && journalling(table) ? transactionGone()
                                                      : body();
            });
            ++generation_;
            return rc;
        }
        if (whole_)
            return wholeWrite(table, body, lean);
        if (journalling(table))
            return groupedWrite(table, body, lean);
        // A write of its own stands at once: the transaction's writes grouped so far go first.
        settle();
        const auto deadline = writer_.lockDeadline();
        Writer::Busy busy(writer_, deadline);
        return whenFree(
            deadline, [&] { return blocker(table); },
            [&] {
                int rc = lost_ && journalling(table) ? transactionGone() : body();
                if (rc != err::None) {
                    writer_.abandon();
                    return rc;
                }
                if (int rc = writer_.commit())
                    return rc;
                ++generation_;
                return err::None;
            });
    }

    // A write to a file of the running transaction joins the SQLite transaction of the writes before it,
    // so that a transaction's rows cost one commit per group rather than one each. No other session can
    // write a file of the set meanwhile; the group ends when it is full or old, when the transaction
    // ends, before any other kind of write, and before the session turns to its Ui (settle()), so that
    // SQLite's write lock is never held across a wait for the user. Each write is a savepoint of its own:
    // a refused one leaves the others of its group alone.
    template <class Body>
    int groupedWrite(const std::string& table, Body body, bool lean)
    {
        const auto now = std::chrono::steady_clock::now();
        if (writer_.due(now))
            settle();
        if (!writer_.grouping()) {
            const auto deadline = now + writer_.lockWait();
            Writer::Busy busy(writer_, deadline);
            int rc = whenFree(deadline, [&] { return blocker(table); }, [&] {
                writer_.start(table, now);
                return err::None;
            });
            if (rc)
                return rc;
        } else if (writer_.meets(table) && locks_.holder(fileLock, table) != owner_) {
            // The set's locks all go at once when another session takes this one for dead.
            lost_ = true;
        }
        int rc;
        if (lean) {
            // A lean write that fails after part of it was stored leaves the group only to be undone, as a
            // failed commit of the group does.
            bool partly = false;
            rc = lost_ || writer_.failed() ? transactionGone() : writer_.lean(body, partly);
            if (partly && !writer_.failed() && !lost_)
                writer_.giveUp();
        } else {
            rc = writer_.savepoint([&] { return lost_ || writer_.failed() ? transactionGone() : body(); });
        }
        writer_.wrote();
        ++generation_;
        return rc;
    }

    // A write of a whole transaction: inside its one SQLite transaction, no before-image, no wait. A file
    // outside the set that another session has locked refuses at once, since waiting would hold SQLite's
    // write lock; no other session can take a lock meanwhile, so each file is looked at once.
    template <class Body>
    int wholeWrite(const std::string& table, Body body, bool lean)
    {
        if (lost_ || writer_.failed())
            return transactionGone();
        if (!tables_.count(table) && !wholeFree_.count(table)) {
            if (!blocker(table).empty())
                return err::FileLocked;
            wholeFree_.insert(table);
        }
        int rc;
        if (lean) {
            bool partly = false;
            rc = writer_.lean(body, partly);
            if (partly) {
                // Only undoing is left.
                whole_ = false;
                writer_.abandon();
                forgetWhole();
                writer_.fail();
            }
        } else {
            rc = writer_.savepoint(body);
        }
        ++generation_;
        return rc;
    }

    // What this session knew of rows and tables written in a whole transaction that SQLite put back.
    void forgetWhole()
    {
        writer_.forgetLayouts();
        ensured_.clear();
        ownVersions_.clear();
        locks_.forgetClear();
        wholeFree_.clear();
        ++generation_;
    }

    // Begins an SQLite write transaction and runs `take` in it once `holder` names no other session;
    // meanwhile rolls back and waits for the one it names, up to the deadline.
    template <class Holder, class Take>
    int whenFree(std::chrono::steady_clock::time_point deadline, Holder holder, Take take)
    {
        for (;;) {
            if (int rc = writer_.begin())
                return rc;
            const std::string other = holder();
            if (other.empty())
                return take();
            conn_.control("ROLLBACK");
            if (!waitFor(other, deadline))
                return err::FileLocked;
        }
    }

    // The other session whose lock keeps this one from writing a table now, or "". A table of the
    // running transaction whose lock is no longer this session's means the transaction was taken away.
    std::string blocker(const std::string& table)
    {
        std::string holder = locks_.holder(fileLock, table);
        if (holder == owner_)
            return {};
        if (holder.empty() && journalling(table))
            lost_ = true;
        return holder;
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

    // A whole transaction keeps no before-images: SQLite's own journal undoes it.
    bool journalling(const std::string& table) const { return active_ && !whole_ && tables_.count(table); }
    // Whether a write to the table now leaves a before-image: in the transaction, or as pending work.
    bool journals(const std::string& table) const { return journalling(table) || scopes_.pending() != 0; }
    // Journals a write of a row as the running transaction and the window's pending work ask.
    int journal(const std::string& table, std::int64_t id, bool existing)
    {
        return journal_.note(table, id, existing, scopes_.pending(), journalling(table));
    }
    int journalEntry(const std::string& table, std::int64_t id, const std::string* image)
    {
        return journal_.entry(table, id, image, scopes_.pending(), journalling(table));
    }

    // A short SQLite transaction over the layer's own tables.
    template <class Body>
    int ownWrite(Body body)
    {
        if (batch_ || whole_)
            return body() ? err::None : conn_.lastFailure();
        Writer::Busy busy(writer_, writer_.lockDeadline());
        if (int rc = writer_.begin())
            return rc;
        return writer_.commitIf(body());
    }

    // Before a read of a table: the work of a dead session that holds it (its transaction's lock, pending
    // work or reserved rows) is undone first, so that no one ever reads a dead session's half-done work.
    // `reading`: a read that follows at once; the version is asked in SQLite's read transaction that
    // the read then runs in (one transaction begun and ended instead of two, and the rows read are those
    // the version tells of). Emptied before any dead session's work is undone.
    void recoverDeadHolders(const std::string& table, std::optional<Stmt>* reading = nullptr)
    {
        // Inside a group too: undoing a dead session's work stores the group first (beginImmediate).
        if (readOnly_ || batch_ || (!writer_.grouping() && !sqlite3_get_autocommit(conn_.handle())))
            return;
        const std::int64_t version = reading ? writer_.dataVersion(*reading) : writer_.dataVersion();
        const std::vector<std::string> holders = locks_.othersHolding(table, version);
        if (reading && !holders.empty())
            reading->reset();
        for (const std::string& o : holders)
            reclaimIfDead(o);
    }

    // Writes back the before-images of an owner's journal, newest first, and drops its file locks; for a
    // dead owner also its marks and its reserved rows. All in one SQLite transaction, so a failure leaves
    // the journal whole for the next try.
    // What undo() takes: a dead owner's whole work, a transaction's entries, or one scope's.
    enum class Undo { Dead, Transaction, Scope };

    int undo(const std::string& owner, bool dead) { return undo(owner, dead ? Undo::Dead : Undo::Transaction, 0); }

    int undo(const std::string& owner, Undo what, std::int64_t scope)
    {
        forgetReads();
        const bool dead = what == Undo::Dead;
        const std::string which = what == Undo::Transaction ? " AND txn=1"
                                  : what == Undo::Scope     ? " AND scope=" + std::to_string(scope)
                                                            : "";
        if (int rc = writer_.begin())
            return rc;
        std::set<std::string> touched;
        bool ok = journal_.restore(owner, which, touched);
        if (ok && dead)
            ok = removeReservedRows(owner);
        for (const std::string& t : touched)
            ok = ok && reservations_.dropStale(t);
        ok = ok && journal_.drop(owner, which) &&
             (what == Undo::Scope || locks_.drop(owner, dead ? LockTable::Which::All : LockTable::Which::Files));
        if (int rc = writer_.commitIf(ok))
            return rc;
        ++generation_;
        ownVersions_.clear();
        return err::None;
    }

    void endTransaction()
    {
        // A group still open here belongs to a transaction another session undid: its writes are void.
        if (writer_.grouping() || whole_) {
            writer_.abandon();
            if (whole_)
                forgetWhole();
        }
        whole_ = false;
        writer_.reset();
        reservations_.forgetSaved();
        journal_.endTransaction();
        active_ = false;
        rollbackPending_ = false;
        lost_ = false;
        tables_.clear();
        forgetReads();
    }

    bool sessionAlive(const std::string& owner) const override { return live_.alive(owner); }

    // Undoes a dead owner's work, holding its liveness lock throughout.
    bool reclaimIfDead(const std::string& owner)
    {
        const int fd = live_.lockIfDead(owner);
        if (fd == -1)
            return false;
        if (undo(owner, true) != err::None) {
            Liveness::release(fd);
            return false;
        }
        live_.sweep(owner, fd);
        return true;
    }

    void recoverDead()
    {
        for (const std::string& o : locks_.everyHolder())
            reclaimIfDead(o);
        // Sessions that died holding nothing leave only their liveness file.
        live_.sweepDead();
    }

    std::filesystem::path file_;
    std::string owner_;
    Liveness live_;   // its file goes after the database is closed
    Connection conn_;
    Journal journal_{conn_, owner_};
    Save save_{conn_, journal_};
    LockTable locks_{conn_, owner_};
    KeptReads kept_;
    Writer writer_{conn_, journal_, kept_};
    Reservations reservations_{conn_, owner_};
    bool ready_ = false;      // opened whole; a clean close tidies up after it
    bool readOnly_ = false;
    bool rollbackPending_ = false;   // a rollback asked for that could not undo yet
    bool lost_ = false;              // the transaction was undone by a session that took this one for dead
    std::map<std::string, std::size_t> ensured_;   // tables made or checked, with their column count
    std::vector<ColumnRead> reads_;   // scanPage's, of the schema and columns below
    const Schema* readsOf_ = nullptr;
    std::vector<int> readsColumns_;
    std::size_t readsCount_ = 0;
    std::string readsTable_;
    SqlPlans plans_;
    std::vector<Stored> insertCells_;    // insert()'s, kept for their memory
    std::string image_;   // a removal's before-image, kept for its memory
    static inline const std::vector<int> noColumns_{};   // an inspection's answer for a whole image
    bool active_ = false;
    bool batch_ = false;
    // The running transaction writes inside one SQLite transaction until it ends (beginWhole).
    bool whole_ = false;
    std::set<std::string> wholeFree_;   // files outside its set found without another session's lock
    std::set<std::string> tables_;
    Scopes scopes_;
    // The version this session's last update gave each row it saved; forgotten when anything is undone.
    std::map<std::pair<std::string, std::int64_t>, std::int64_t> ownVersions_;
    int refusal_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace

bool rowPendingElsewhere(Database& db, const std::string& table, std::int64_t rid)
{
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&db);
    return sqlite && rid != 0 && sqlite->pendingElsewhere(table, rid);
}

bool forgetEarlierImages(Database& db)
{
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&db);
    return sqlite && sqlite->emptyLog();
}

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
