// The runtime's file verbs on a record buffer: a record, its schema and its place in a walk. A walk
// reads the key order a page at a time (keyset paging), so nothing ever loads a whole table.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Database.h"

namespace tespr {

class FileBuffer {
public:
    FileBuffer(const Schema& schema, void* record) : schema_(&schema), record_(record) {}

    const Schema& schema() const { return *schema_; }
    void* record() const { return record_; }
    // Row id of the record last read or written; 0 when none.
    std::int64_t current() const { return current_; }

    // Range and filter of a walk: equal key prefix, conditions the database checks, and a predicate
    // checked here on each record read.
    std::vector<Value> prefix;
    std::vector<Condition> where;
    std::function<bool()> filter;
    // An order by any columns in place of the key's, for walks after set(); the key still gives the prefix.
    std::vector<OrderPart> order;
    // The columns its reads load and its saves write, ascending (empty: all). A wide record read for a
    // few fields reads only those (and its key's); the others' members are left as they are (a read that
    // finds nothing clears only its own), and a put leaves them as stored. An add writes the record whole.
    std::vector<int> columns;

private:
    friend struct FileVerbs;
    enum class Mode { Start, Value, After };
    const Schema* schema_;
    void* record_;
    std::int64_t current_ = 0;
    std::int64_t version_ = -1;   // of the row as read or written last; -1: not known
    std::int64_t reserved_ = 0;
    int key_ = -1;
    Mode mode_ = Mode::Start;
    std::vector<Value> bound_;
    std::int64_t boundId_ = 0;
    RowPage page_;
    std::size_t pageAt_ = 0;   // the page's next row
    bool pageForward_ = true;
    std::uint64_t pageGeneration_ = 0;
    int pageSize_ = 16;
};

// Columns ascending, each once, for FileBuffer::columns; a column -1 (a member the schema does not store)
// is a broken invariant (std::logic_error).
std::vector<int> sortedColumns(std::vector<int> columns);

// Reads the row with the key's values in the buffer (the first `parts` components only, when given).
// A failed read leaves the buffer cleared with the key's fields still set.
int get(Database& db, FileBuffer& b, int key, int parts = -1);
// Reads the row at a position from position().
int reget(Database& db, FileBuffer& b, std::int64_t position);
std::int64_t position(const FileBuffer& b);
// SET(key): the start of the key's order (stored order when key < 0).
void set(FileBuffer& b, int key);
// SET(key, key): next() reads the first row at or after the buffer's key values, previous() the last
// at or before them.
void setAt(FileBuffer& b, int key);
int next(Database& db, FileBuffer& b);
int previous(Database& db, FileBuffer& b);
int first(Database& db, FileBuffer& b, int key);
int last(Database& db, FileBuffer& b, int key);
int add(Database& db, FileBuffer& b, std::string* duplicateKey = nullptr);
// Saves the buffer over its row, unless another session changed the row since it was read here
// (err::RecordChanged).
int put(Database& db, FileBuffer& b, std::string* duplicateKey = nullptr);
// Saves over the row whatever it holds now: for a caller that means to overwrite another's change.
int putOver(Database& db, FileBuffer& b, std::string* duplicateKey = nullptr);
// Deletes the row, and the rows it owns in one transaction with it (one is opened when none is).
int del(Database& db, FileBuffer& b);
// A new row with the next auto-increment number, added at once so that no other user takes the
// number while a form is open; put() saves it, unreserve() removes it again on cancel. The database
// notes the reservation against the session, so that a session killed meanwhile leaves no blank row.
int reserve(Database& db, FileBuffer& b);
int unreserve(Database& db, FileBuffer& b);
void clear(FileBuffer& b, ClearTo how = ClearTo::Blank);
// The next read of the buffer's walk asks for this many rows (a caller that knows how many it wants).
void expectRows(FileBuffer& b, int rows);
// The rows the walk read last, taken from the buffer (its next step reads again).
RowPage takePage(FileBuffer& b);
// Loads row `row` of a page read earlier into the buffer, as reget() loads a row read now: for a caller
// that knows the page is still as stored (Database::contentVersion() unchanged since it was read).
void loadRow(FileBuffer& b, const RowPage& page, std::size_t row);

// A transaction over a set of files, ended by commit(), rollback() or its destructor (a rollback).
// Any component that has the object may end it. It stays active while a commit or rollback fails.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(&db) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    int begin(const std::vector<std::string>& tables, std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Begins, or turns the running one into, a transaction of one SQLite write (Database::beginWhole).
    int beginWhole(const std::vector<std::string>& tables, std::chrono::milliseconds wait = std::chrono::seconds(5));
    int commit();
    int rollback();
    bool active() const { return active_; }

private:
    Database* db_;
    bool active_ = false;
};

// Many writes in one SQLite transaction until end() or the end of the scope (see Database::beginBatch).
class Batch {
public:
    explicit Batch(Database& db) : db_(&db), status_(db.beginBatch()) {}
    ~Batch() { end(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    int status() const { return status_; }
    int end()
    {
        if (db_) {
            int rc = db_->endBatch();
            db_ = nullptr;
            return rc;
        }
        return 0;
    }

private:
    Database* db_;
    int status_;
};

} // namespace tespr
