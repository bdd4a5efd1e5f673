// Writes of single rows of the company database.
#include "platform/data/SqliteSaves.h"

#include "platform/data/Errors.h"
#include "platform/data/SqliteImage.h"
#include "platform/data/SqliteKeys.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

namespace {

const std::vector<int> noColumns{};   // an inspection's answer for a whole image

int refuseMisfit(Connection& conn, const Schema& s, const Row& row, int column)
{
    if (std::size_t(column) >= row.values.size())
        return err::None;
    std::string why = s.misfit(column, row.values[std::size_t(column)]);
    if (why.empty())
        return err::None;
    conn.fail(SQLITE_CONSTRAINT_CHECK, std::move(why));
    return err::FileSystemError;
}

} // namespace

int refuseMisfits(Connection& conn, const Schema& s, const Row& row)
{
    for (std::size_t i = 0; i < s.columns.size() && i < row.values.size(); ++i)
        if (int rc = refuseMisfit(conn, s, row, int(i)))
            return rc;
    return err::None;
}

int refuseMisfits(Connection& conn, const Schema& s, const Row& row, const std::vector<int>& columns)
{
    for (int c : columns)
        if (int rc = refuseMisfit(conn, s, row, c))
            return rc;
    return err::None;
}

int writeFailure(Connection& conn, const Schema& s, const Row& row, std::int64_t self, int rc, int* dupKey)
{
    conn.remember();
    if ((rc & 0xFF) != SQLITE_CONSTRAINT)
        return err::FileSystemError;
    int dup = duplicatedKey(conn, s, row, self);
    if (dupKey)
        *dupKey = dup;
    return dup >= 0 ? err::DuplicateKey : err::FileSystemError;
}

int insertNumbered(Connection& conn, SqlPlans& plans, const Schema& s, Row& row, std::vector<Stored>* cells, int* dupKey)
{
    if (cells)
        for (const KeyDef& k : s.keys)
            if (k.autoInc()) {
                const int col = k.parts.back().column;
                storedForm(fieldOf(s, col), row.values[std::size_t(col)], (*cells)[std::size_t(col)]);
            }
    SqlPlans::Insert& ins = plans.insert(s);
    // The statement is kept with its text: looking a long insert up by its text costs a hash of
    // every column name on every row.
    Stmt st(conn.prepare(ins.sql, ins.kept));
    for (std::size_t i = 0; i < s.columns.size(); ++i)
        if (cells)
            bindStored(st.get(), int(i) + 1, (*cells)[i]);
        else
            bindValue(st.get(), int(i) + 1, fieldOf(s, int(i)), row.values[i]);
    if (int rc = st.step(); rc != SQLITE_DONE) {
        if (cells)
            recordValues(s, row);
        return writeFailure(conn, s, row, 0, rc, dupKey);
    }
    row.id = sqlite3_last_insert_rowid(conn.handle());
    return err::None;
}

bool Save::start(const Schema& s, Row& row)
{
    direct_ = row.record && recordCells(s, row, values_);
    if (row.record && !direct_)
        recordValues(s, row);
    if (!direct_) {
        values_.resize(s.columns.size());
        for (std::size_t i = 0; i < s.columns.size(); ++i)
            storedForm(fieldOf(s, int(i)), row.values[i], values_[i]);
    }
    const std::vector<int>* only = row.columns;
    narrowed_ = only != nullptr;
    stored_ = -1;
    changed_.clear();
    asked_.assign(values_.size(), only ? 0 : 1);
    if (only)
        for (int c : *only)
            if (c >= 0 && std::size_t(c) < asked_.size())
                asked_[std::size_t(c)] = 1;
    return direct_;
}

void Save::againstKeptImage(const TableSql& q, const KeptReads::Row& kept)
{
    againstKept(kept);
    image_.clear();
    putU32(image_, someColumns | std::uint32_t(changed_.size() + 1));
    image_ += q.starNames[std::size_t(q.starVersion)];
    appendInteger(image_, stored_);
    for (int c : changed_)
        image_ += q.starNames[std::size_t(q.star[std::size_t(c)])], kept.appendCell(image_, std::size_t(c));
}

void Save::againstKept(const KeptReads::Row& kept)
{
    stored_ = kept.version;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (asked_[i] && !kept.equal(i, values_[i]))
            changed_.push_back(int(i));
}

bool Save::againstStored(const Schema& s, TableSql& q, std::int64_t id, bool someOnly)
{
    return journal_.beforeImage(s.table, id, image_, stored_, changed_, [&](sqlite3_stmt* st) -> const std::vector<int>& {
        const std::vector<int>& star = starColumns(s, q, st);
        bool placed = true;
        for (std::size_t i = 0; i < values_.size(); ++i)
            if (asked_[i] && (star[i] < 0 || !storedEqual(st, star[i], values_[i]))) {
                changed_.push_back(int(i));
                placed = placed && star[i] >= 0;
            }
        return someOnly && placed ? star : noColumns;
    });
}

bool Save::againstVersion(const TableSql& q, std::int64_t id)
{
    Stmt now(conn_.prepare(q.version));
    now.bind(1, id);
    const bool found = now.step() == SQLITE_ROW;
    stored_ = found ? now.integer(0) : -1;
    if (narrowed_)
        for (std::size_t i = 0; i < asked_.size(); ++i)
            if (asked_[i])
                changed_.push_back(int(i));
    return found;
}

int Save::store(const Schema& s, TableSql& q, Row& row, bool known, int* dupKey)
{
    const std::string* sql = known ? partialUpdate(s, q, changed_) : nullptr;
    // A save of some columns never writes the others, however many kinds of update were made.
    std::string someSql;
    if (narrowed_ && !sql) {
        someSql = updateSql(s, &changed_);
        sql = &someSql;
    }
    Stmt st(conn_.prepare(sql ? *sql : q.update));
    int param = 1;
    if (sql) {
        for (int c : changed_)
            bindStored(st.get(), param++, values_[std::size_t(c)]);
    } else {
        for (const Stored& v : values_)
            bindStored(st.get(), param++, v);
    }
    st.bind(param, row.id);
    if (int rc = st.step(); rc != SQLITE_DONE) {
        if (direct_)
            recordValues(s, row);
        return writeFailure(conn_, s, row, row.id, rc, dupKey);
    }
    return err::None;
}

} // namespace tespr::sqlitedb
