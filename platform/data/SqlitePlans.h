// The SQL the company database runs on a file's table, made from the schema: the statements of every
// row and column (made once per table), the plan of each kind of walk (made once per shape of scan) and
// the reading of rows and pages from a statement. Internal to platform/data.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/SqliteImage.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

// A walk's statement and where each of its parameters comes from, made once per kind of walk.
struct QueryPlan {
    enum Source : std::uint8_t { Prefix, Where, WhereIn, Bound, BoundId, Limit };
    struct Param {
        Source source;
        int index;
        int column;   // whose field the value is bound as
        int element = 0;   // of an In condition's values
    };
    std::string sql;
    std::vector<Param> params;
    KeptStatement kept;
};

// A table's statements of every row and every column, made once.
struct TableSql {
    std::size_t columns = 0;
    std::string select;    // every column, the row id and version first
    std::string update;    // every column, the version raised, by row id
    std::string version;   // the stored version by row id
    std::vector<int> star;   // where each schema column is in "SELECT *" of the table; -1 none
    // "SELECT *"'s columns as images spell them, where its row id and version are, and which schema
    // column each of the others is; the shape whole-row images of kept reads are made in.
    std::vector<std::string> starNames;
    int starId = -1, starVersion = -1;
    std::vector<int> starColumn;
    ImageShape starShape;
    std::unordered_map<std::string, std::string> partial;   // updates of some columns, by the columns
};

// How each column of a schema is read into a page's cells, with the accessor readValue uses for its
// field; worked out once per page rather than per cell.
enum class CellRead : std::uint8_t { Integer, Real, Text, Decimal, WideDecimal, Unread };
struct ColumnRead {
    CellRead how;
    int places;
    int column;   // the schema's, whose cell it fills
};

// The SQL of a table and its keys.
std::string createTableSql(const Schema& s);
std::string indexSql(const Schema& s, const KeyDef& k);
// A key's part as SQL: the quoted column, with its collation.
std::string keyColumn(const Schema& s, const KeyDef& k, std::size_t part);
// A scan's key prefix and conditions as " AND " terms, one placeholder each, the prefix's first.
std::string filterTerms(const Schema& s, const KeyDef* k, const Scan& sc);
// One condition as an " AND " term: a placeholder for its value, or one for each of an In's values.
// An exact-case equality (or In) on a text part of the walk's key `k`, when the key ignores case, comes
// after its twin that ignores case, which SQLite searches the key's index for.
// `unsearched`: the term only filters rows (and has no twin); SQLite never takes it for where an index
// search starts.
std::string conditionTerm(const Schema& s, const Condition& c, const KeyDef* k = nullptr, bool unsearched = false);
// Binds a condition's value (or an In's values) from parameter `p` on, as conditionTerm placed them for
// the key; the next parameter after.
int bindCondition(sqlite3_stmt* st, int p, const Schema& s, const Condition& c, const KeyDef* k = nullptr);
// Binds a scan's key prefix and conditions, as filterTerms placed them, from the first parameter.
void bindFilterTerms(Stmt& st, const Schema& s, const KeyDef* k, const Scan& sc);
// Binds the parameters of a plan made for `sc` to its values there; `limit` < 0: the scan's.
void bindQuery(Stmt& st, const Schema& s, const QueryPlan& plan, const Scan& sc, int limit = -1);
// Leading key parts of the walk's bound that lie in its equal prefix (see the definition).
std::size_t boundPartsInPrefix(const KeyDef* k, const Scan& sc);
// How a walk's plan reads from its bound: past it in one comparison, or (for a bound among rows of
// equal key values) the rest of its group, then the groups after it.
enum class BoundForm : std::uint8_t { Whole, InGroup, AfterGroup };
// Whether the walk's bound lies in a group of equal key values its next page goes on inside.
bool boundInGroup(const KeyDef* k, const Scan& sc, std::size_t skip);
// The update of the given columns (null: all of them) and the version, by row id.
std::string updateSql(const Schema& s, const std::vector<int>* columns);
// The update of the given columns and the version; null when too many kinds were made already.
const std::string* partialUpdate(const Schema& s, TableSql& q, const std::vector<int>& columns);
// Where each schema column is in the row `st` reads by "SELECT *"; the statement's names are learnt with it.
const std::vector<int>& starColumns(const Schema& s, TableSql& q, sqlite3_stmt* st);

// The columns of a row that names its record, as they are stored; false where one needs the general
// path (see Field::stored).
bool recordCells(const Schema& s, const Row& row, std::vector<Stored>& out);
// Every value of a row that names its record, for the general path; the numbers an insert gave its
// auto-numbered parts stay.
void recordValues(const Schema& s, Row& row);
// The values an insert's auto-numbering reads, of a row that names its record: its auto-numbered keys'.
void autoIncValues(const Schema& s, Row& row);

// A row of a select list (row id, version, every column) as values.
Row readRow(const Schema& s, sqlite3_stmt* st);
// `only`: the columns a narrowed read asks for (ascending), the only ones its statement selects.
void columnReads(const Schema& s, std::vector<ColumnRead>& out, const std::vector<int>& only = {});
// The statement's row into a new row of the page: a cell for each read, in their order (the page was
// reset for the same columns).
void readCells(const std::vector<ColumnRead>& reads, sqlite3_stmt* st, RowPage& page);

// The statements of the tables one connection has used, kept for as long as their schemas stand.
class SqlPlans {
public:
    struct Insert {
        std::size_t columns = 0;
        std::string sql;
        KeptStatement kept;
    };
    TableSql& table(const Schema& s);
    Insert& insert(const Schema& s);
    QueryPlan& query(const Schema& s, const KeyDef* k, const Scan& sc, std::size_t skip,
                     BoundForm form = BoundForm::Whole);
    // Every column, or those of `only` (ascending) alone.
    std::string selectList(const Schema& s, const std::vector<int>* only = nullptr) const;

    // A table of an older company on a medium it cannot write: its rows have no version.
    void markUnversioned(const std::string& table) { unversioned_.insert(table); }
    bool unversioned(const std::string& table) const { return unversioned_.count(table) != 0; }
    // The table was dropped: its statements go.
    void forget(const std::string& table) { tables_.erase(table); }

private:
    std::unordered_map<std::string, TableSql> tables_;
    std::unordered_map<std::string, Insert> inserts_;
    std::unordered_map<std::string, QueryPlan> plans_;   // walks' statements by their shape
    std::string shape_;                                  // query()'s, kept for its memory
    std::set<std::string> unversioned_;
};

} // namespace tespr::sqlitedb
