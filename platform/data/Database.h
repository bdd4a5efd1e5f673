// A company's database: one per company, every data file a table, every key an index. The interface
// speaks in schemas and values so that a second backend can stand behind it; the SQLite one is the
// only one so far. Every status returned is one of the runtime's codes (platform/data/Errors.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Schema.h"

namespace tespr {

// One row of a table: its row id, its version (raised by every update; -1 on a row to write means
// "whatever is stored") and one value per schema column.
struct Row {
    std::int64_t id = 0;
    std::vector<Value> values;
    std::int64_t version = -1;
    // A row to write may name its record instead of holding its values: insert() and update() then read
    // each column from the record's member through its schema (Field::stored), with no Value between,
    // and fill `values` only as far as they need them (an insert's auto-numbered parts, which the caller
    // reads back; every column where the general path must serve).
    const void* record = nullptr;
    // A save of these columns only (a record read narrowed, see Scan::columns): the others stay as stored.
    const std::vector<int>* columns = nullptr;
};

// Rows of a walk's page in compact form: per row its id and one cell per column read, with the text of
// all cells in one buffer. A walk keeps one page from query to query, so reading a wide file allocates
// nothing per row; the rows wait here until the walk loads them into its record one by one. A narrowed
// read's rows hold the cells of its columns alone: a wide record read for a few fields costs no cell,
// nor any step of a loop, for each of the others.
class RowPage {
public:
    // Unread: a column the read did not ask for; loading the row leaves its member as it is.
    enum class Kind : std::uint8_t { Integer, Real, Text, Decimal, WideDecimal, Unread };
    struct Cell {
        Cell() {}   // left unset: every cell of a new row is set before it is read
        union {
            std::int64_t integer;   // also a decimal's mantissa
            double real;
            std::size_t at;         // text: where it starts in the page's buffer; wide decimal: its place
        };
        std::uint32_t size;         // text: bytes; decimal: places
        Kind kind;
    };

    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    std::int64_t id(std::size_t row) const { return ids_[row]; }
    std::int64_t version(std::size_t row) const { return versions_[row]; }
    // A row's cells, one for each of columns() in its order (for each schema column, when that is empty).
    const Cell* row(std::size_t row) const { return cells_.data() + row * width_; }
    // The schema columns the rows hold, ascending; empty: every column, cell i of a row being column i's.
    const std::vector<int>& columns() const { return read_; }
    // Where a schema column's cell is among a row's cells; -1: the column was not read.
    int slot(int column) const
    {
        if (read_.empty())
            return column >= 0 && std::size_t(column) < width_ ? column : -1;
        return column >= 0 && std::size_t(column) < slots_.size() ? slots_[std::size_t(column)] : -1;
    }
    std::string_view text(const Cell& c) const { return {text_.data() + c.at, c.size}; }
    const Decimal& wideDecimal(const Cell& c) const { return wide_[c.at]; }

    // Empties the page for rows of a schema's `columns` cells, or of those of `read` alone (ascending;
    // empty: all), keeping its memory.
    void reset(std::size_t columns, const std::vector<int>& read = {})
    {
        read_.assign(read.begin(), read.end());
        width_ = read.empty() ? columns : read.size();
        slots_.assign(read.empty() ? 0 : columns, -1);
        for (std::size_t i = 0; i < read.size(); ++i)
            if (read[i] >= 0 && std::size_t(read[i]) < columns)
                slots_[std::size_t(read[i])] = int(i);
        ids_.clear();
        versions_.clear();
        cells_.clear();
        text_.clear();
        wide_.clear();
    }
    // A new row's cells (one per column read), to be set before the next row is added.
    Cell* addRow(std::int64_t id, std::int64_t version = 0)
    {
        ids_.push_back(id);
        versions_.push_back(version);
        cells_.resize(cells_.size() + width_);
        return cells_.data() + cells_.size() - width_;
    }
    static void setInteger(Cell& c, std::int64_t v)
    {
        c.integer = v;
        c.kind = Kind::Integer;
    }
    static void setReal(Cell& c, double v)
    {
        c.real = v;
        c.kind = Kind::Real;
    }
    static void setDecimal(Cell& c, std::int64_t mantissa, int places)
    {
        c.integer = mantissa;
        c.size = std::uint32_t(places);
        c.kind = Kind::Decimal;
    }
    // A decimal of more digits than an integer holds.
    void setWideDecimal(Cell& c, const Decimal& v)
    {
        c.at = wide_.size();
        c.kind = Kind::WideDecimal;
        wide_.push_back(v);
    }
    void setText(Cell& c, const char* p, std::size_t n)
    {
        c.at = text_.size();
        c.size = std::uint32_t(n);
        c.kind = Kind::Text;
        text_.append(p, n);
    }

private:
    std::size_t width_ = 0;        // cells per row
    std::vector<int> read_;        // the schema columns of a narrowed read's cells; empty: all
    std::vector<int> slots_;       // by schema column, its cell's place in a narrowed row; -1 none
    std::vector<std::int64_t> ids_;
    std::vector<std::int64_t> versions_;
    std::vector<Cell> cells_;
    std::string text_;
    std::vector<Decimal> wide_;
};

// A condition on one column with a bound value; views push these down to the database. In: the column
// equals one of `values` (none: no row), so that the rows of many parents are read or removed at once.
// noCase: a text column compared without regard to case, as a key that ignores case compares it (and so
// found through that key's index).
struct Condition {
    enum Op { Eq, Ne, Lt, Le, Gt, Ge, In };
    int column = 0;
    Op op = Eq;
    Value value;
    std::vector<Value> values;
    bool noCase = false;
};

// One level of an order by any columns (a list sorted by its column headers).
struct OrderPart {
    int column = 0;
    bool descending = false;
    bool noCase = false;                // text compared without regard to case
};

// What a page of a walk asks for: rows in the order of a key (or stored order when key < 0), starting
// after (or at, when inclusive) a bound, with the first prefix.size() key parts equal to prefix.
// An order, when given, replaces the key's order (the key still gives the prefix); its ties go by row id,
// so its bound holds the order's column values and then the row id.
struct Scan {
    int key = -1;
    bool forward = true;
    bool hasBound = false;
    std::vector<Value> bound;           // key part values; may be fewer than the key's parts
    std::optional<std::int64_t> boundId; // row id tiebreak of duplicate keys (and of stored order)
    bool inclusive = false;
    std::vector<Value> prefix;
    std::vector<Condition> where;
    std::vector<OrderPart> order;
    // The columns to read, ascending; the others are not read (a page's rows hold no cells of them), and
    // SQLite never decodes them (a wide row read for a few of its fields). Empty: every column.
    std::vector<int> columns;
    int limit = 256;
};

class Database {
public:
    virtual ~Database() = default;

    // Creates the table and its indexes when missing.
    virtual int ensureTable(const Schema& s) = 0;
    virtual int scan(const Schema& s, const Scan& scan, std::vector<Row>& out) = 0;
    // The same rows into a page (emptied first, and left empty on failure).
    virtual int scanPage(const Schema& s, const Scan& scan, RowPage& out) = 0;
    virtual int fetch(const Schema& s, std::int64_t id, Row& out) = 0;
    // Inserts; a zero auto-increment part is given the next number of its sequence first (a sequence per
    // file, key and leading key values that only grows: a deleted, abandoned or undone number never
    // comes back). Sets row.id and the values.
    // On a duplicate key, *dupKey names the key.
    virtual int insert(const Schema& s, Row& row, int* dupKey) = 0;
    // Inserts as insert() does and notes the row as reserved by this session (a form's new row, numbered
    // at once) until update() saves over it or a remove takes it; the reserved rows of a session that
    // ends or dies are removed, so that no blank row outlives its form.
    virtual int reserve(const Schema& s, Row& row, int* dupKey) = 0;
    // Saves over the stored row. A row with a version is saved only while the stored one still has it
    // (err::RecordChanged otherwise); row.version is the new version after.
    virtual int update(const Schema& s, Row& row, int* dupKey) = 0;
    virtual int remove(const Schema& s, std::int64_t id) = 0;
    // Deletes the rows whose columns equal the values (the detail rows of a parent).
    virtual int removeWhere(const Schema& s, const std::vector<Condition>& where) = 0;
    // Deletes every row the scan's key prefix and conditions find (its bound, order and limit aside), each
    // journalled as remove() journals it.
    virtual int removeFound(const Schema& s, const Scan& scan) = 0;
    virtual std::int64_t count(const Schema& s) = 0;
    virtual int empty(const Schema& s) = 0;
    virtual int recreate(const Schema& s) = 0;
    // A copy of the whole table under another name (a backup of the file).
    virtual int copyTable(const Schema& s, const std::string& to) = 0;

    // A transaction over a named set of tables: waits up to `wait` for other sessions' locks on them.
    virtual int begin(const std::vector<std::string>& tables, std::chrono::milliseconds wait) = 0;
    // A failed commit or rollback keeps the transaction: a rollback that could not undo is tried again
    // by the next call (rollback, commit, begin or a write), and until it succeeds a commit refuses and
    // the writes refuse with it.
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Whether the running transaction has the table in its set.
    virtual bool transactionHas(const std::string& table) const = 0;
    // Adds a table to the running transaction's set, waiting up to the lock wait for another session's
    // lock on it (rows deleted with their parent join the parent's transaction). Nothing outside one.
    virtual int join(const std::string& table) = 0;
    // A whole-company operation under the posting clearance (every other clerk has let go of the payroll):
    // from here to its commit or rollback the transaction (begun over `tables` when none runs, else the
    // running one with `tables` joined) writes inside one SQLite write transaction with no before-images.
    // SQLite's own journal makes that part all-or-nothing under a kill, and other sessions read the
    // company as it was until the commit (their writes wait meanwhile). Its writes never wait: a file
    // another session has locked refuses at once. Nothing inside may wait for the user.
    virtual int beginWhole(const std::vector<std::string>& tables, std::chrono::milliseconds wait) = 0;
    // How long a write waits for a table another session has locked.
    virtual void setLockWait(std::chrono::milliseconds wait) = 0;
    virtual std::chrono::milliseconds lockWait() const = 0;

    // A batch lets many writes share one SQLite transaction (imports, generated data, steps that never
    // wait for a user). Inside it a write to a file another session has locked fails at once with
    // err::FileLocked instead of waiting, since waiting would hold SQLite's write lock. Transactions
    // cannot begin, commit or roll back inside a batch.
    virtual int beginBatch() = 0;
    virtual int endBatch() = 0;
    // The writes of a transaction share SQLite transactions, a group of rows at a time; settle() stores
    // the group now and lets SQLite's write lock go. The session calls it before it turns to its Ui, so
    // that no wait for the user holds the lock. A group that cannot be stored leaves the transaction
    // only to be rolled back (its commit refuses and undoes it).
    virtual int settle() = 0;

    // Record holds and in-use marks: one atomic test-and-set. 0 when this session has the mark now,
    // err::RecordHeld when another live session has it.
    virtual int mark(const std::string& kind, const std::string& name) = 0;
    virtual void unmark(const std::string& kind, const std::string& name) = 0;

    // Pending work of a window: what is written while a scope is open is journalled against it (and
    // against this session, so that recovery undoes it when the process dies) until the scope is kept or
    // undone. Final: its writes stand at once, unless an enclosing scope holds. Pending (a form's
    // provisional writes before its OK) and Holding (a new parent): undone by undoScope, and the work of
    // scopes kept inside them stays pending with them. Scopes nest and end innermost first.
    enum class ScopeKind { Final, Pending, Holding };
    virtual std::int64_t openScope(ScopeKind kind) = 0;
    // Keeps the scope's work: it joins the enclosing scope when that holds, else it stands.
    virtual int keepScope(std::int64_t scope) = 0;
    // Undoes the scope's work, newest first, and ends it.
    virtual int undoScope(std::int64_t scope) = 0;
    // Whether a write now would be pending (journalled against an open scope).
    virtual bool pending() const = 0;

    // While above zero, every write is refused with err::AccessDenied (a window opened to view).
    virtual void setWriteRefusal(int depth) = 0;
    virtual int writeRefusal() const = 0;

    // Undoes the work of every session that died (transactions, pending work, marks, reserved rows).
    virtual void recoverDeadSessions() = 0;
    // Whether the session that goes by `owner` (its owner()) still lives; one this process cannot tell
    // about counts as alive.
    virtual bool sessionAlive(const std::string& owner) const { return !owner.empty(); }

    // The database's own code and message of its last failure, shown with err::FileSystemError.
    virtual int driverErrorCode() const = 0;
    virtual std::string driverErrorText() const = 0;

    // Changes with every write through this connection, so cached pages know they are stale.
    virtual std::uint64_t generation() const = 0;
    // Changes whenever the company's rows may have changed since it was last asked: a write through this
    // connection, or a commit by any other. Rows read while it stays the same are as stored.
    virtual std::uint64_t contentVersion() = 0;
    virtual const std::string& owner() const = 0;
    // A company on a medium this process cannot write is opened to read: every write, transaction and
    // mark answers err::AccessDenied.
    virtual bool readOnly() const = 0;
};

// Opens (creating when missing) the company database in `file`, recovering the locks, journals and
// reserved rows of sessions that died. A file that exists but is empty or no database is refused with
// err::InvalidDataFile; a new company is made whole under another name and only then put in place, so
// that a crash while creating never leaves an empty one. Null with *status set on failure.
std::unique_ptr<Database> openSqliteDatabase(const std::filesystem::path& file, int* status = nullptr);

} // namespace tespr
