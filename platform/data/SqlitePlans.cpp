// The SQL the company database runs on a file's table, made from the file's schema alone: the table and
// its keys, reads of a key order from a bound, updates of the columns a save changes, and rows read back.
#include "platform/data/SqlitePlans.h"

#include <algorithm>
#include <charconv>

namespace tespr::sqlitedb {

// A column of the walk's order as SQL (quoted from the schema, with its collation) and its direction.
struct OrderColumn {
    std::string column;
    int field;   // the schema's column
    bool descending;
};

// The walk's order: the scan's own columns when it has them, else the key's parts.
static std::vector<OrderColumn> orderTerms(const Schema& s, const KeyDef* k, const Scan& sc)
{
    std::vector<OrderColumn> terms;
    for (const OrderPart& p : sc.order) {
        std::string c = sqlName(s.columns[p.column].name);
        if (p.noCase && fieldOf(s, p.column).isText())
            c += " COLLATE NOCASE";
        terms.push_back({std::move(c), p.column, p.descending});
    }
    if (sc.order.empty() && k)
        for (std::size_t i = 0; i < k->parts.size(); ++i)
            terms.push_back({keyColumn(s, *k, i), k->parts[i].column, k->parts[i].descending});
    return terms;
}

// "After the bound" in the walk's order, from its part `skip` on. Parts of one direction compare as
// one row value, which SQLite answers from an index; mixed directions spell the comparison out.
// In a group: the rows of the bound's key values after its row id, as equalities and the row id alone,
// which SQLite searches the key's index for (it searches a row value only as far as the key's own
// columns). After the group: the rows past the bound's key values, the row id aside.
static std::string boundClause(const std::vector<OrderColumn>& terms, const Scan& sc, std::size_t skip,
                               BoundForm form, std::vector<QueryPlan::Param>& params)
{
    struct BoundPart {
        std::string column;
        QueryPlan::Param param;
        bool descending;
    };
    std::vector<BoundPart> parts;
    for (std::size_t i = skip; i < sc.bound.size() && i < terms.size(); ++i)
        parts.push_back({terms[i].column, {QueryPlan::Bound, int(i), terms[i].field}, terms[i].descending});
    const bool inclusive = sc.inclusive && form != BoundForm::AfterGroup;
    auto op = [&](const BoundPart& p, bool last) {
        bool greater = p.descending == !sc.forward;
        return std::string(greater ? ">" : "<") + (last && inclusive ? "=" : "");
    };
    if (form == BoundForm::InGroup) {
        std::string out = "(";
        for (const BoundPart& p : parts) {
            out += p.column + "=? AND ";
            params.push_back(p.param);
        }
        params.push_back({QueryPlan::BoundId, 0, 0});
        return out + "_rid" + op({"_rid", {}, false}, true) + "?)";
    }
    if (sc.boundId && form == BoundForm::Whole)
        parts.push_back({"_rid", {QueryPlan::BoundId, 0, 0}, false});
    if (parts.empty())
        return "1";
    bool sameDirection = std::all_of(parts.begin(), parts.end(),
                                     [&](const BoundPart& p) { return p.descending == parts[0].descending; });
    if (sameDirection) {
        // The collation goes on the values, not the columns: SQLite then searches the key's index
        // for the whole row value instead of scanning it from the start on every page.
        static const std::string noCase = " COLLATE NOCASE";
        std::string lhs = "(", rhs = "(";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::string column = parts[i].column;
            const bool folded = column.ends_with(noCase);
            if (folded)
                column.resize(column.size() - noCase.size());
            lhs += (i ? ", " : "") + column;
            rhs += std::string(i ? ", ?" : "?") + (folded ? noCase : "");
            params.push_back(parts[i].param);
        }
        return lhs + ") " + op(parts[0], true) + " " + rhs + ")";
    }
    std::string out = "(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += i ? " OR (" : "(";
        for (std::size_t j = 0; j < i; ++j) {
            out += parts[j].column + "=? AND ";
            params.push_back(parts[j].param);
        }
        out += parts[i].column + op(parts[i], i + 1 == parts.size()) + "?)";
        params.push_back(parts[i].param);
    }
    return out + ")";
}

// The bound's first column, where its parts compare as one row value (which SQLite searches an index
// for); null when the walk has no bound or its parts go in mixed directions.
static const OrderColumn* boundLead(const std::vector<OrderColumn>& terms, const Scan& sc, std::size_t skip,
                                    BoundForm form)
{
    if (!sc.hasBound || skip >= sc.bound.size() || skip >= terms.size())
        return nullptr;
    for (std::size_t i = skip; i < sc.bound.size() && i < terms.size(); ++i)
        if (terms[i].descending != terms[skip].descending)
            return nullptr;
    if (sc.boundId && form == BoundForm::Whole && terms[skip].descending)
        return nullptr;   // the row id goes up: mixed directions
    return &terms[skip];
}

// The columns of a row that names its record, as they are stored; false where one needs the general
// path (see Field::stored).
bool recordCells(const Schema& s, const Row& row, std::vector<Stored>& out)
{
    out.resize(s.columns.size());
    StoredCell cell;
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
        const Column& c = s.columns[i];
        const Field& f = s.fields[std::size_t(c.field)];
        if (!f.stored || !f.stored(f.element(row.record, c.element), cell))
            return false;
        Stored& v = out[i];
        v.owned = false;
        switch (cell.kind) {
        case StoredCell::Integer: v.type = SQLITE_INTEGER; v.integer = cell.integer; break;
        case StoredCell::Real: v.type = SQLITE_FLOAT; v.real = cell.real; break;
        case StoredCell::Text: v.type = SQLITE_TEXT; v.text = cell.text; break;
        }
    }
    return true;
}
// Every value of a row that names its record, for the general path; the numbers an insert gave its
// auto-numbered parts stay.
void recordValues(const Schema& s, Row& row)
{
    std::vector<Value> given = std::move(row.values);
    row.values.resize(s.columns.size());
    for (std::size_t i = 0; i < s.columns.size(); ++i)
        row.values[i] = s.get(row.record, int(i));
    if (given.size() == s.columns.size())
        for (const KeyDef& k : s.keys)
            if (k.autoInc())
                row.values[std::size_t(k.parts.back().column)] = given[std::size_t(k.parts.back().column)];
}
// The values an insert's auto-numbering reads, of a row that names its record: its auto-numbered keys'.
void autoIncValues(const Schema& s, Row& row)
{
    row.values.clear();
    for (const KeyDef& k : s.keys)
        if (k.autoInc()) {
            row.values.resize(s.columns.size());
            for (const KeyPart& p : k.parts)
                row.values[std::size_t(p.column)] = s.get(row.record, p.column);
        }
}

std::string keyColumn(const Schema& s, const KeyDef& k, std::size_t part)
{
    int col = k.parts[part].column;
    std::string c = sqlName(s.columns[col].name);
    if (k.noCase() && fieldOf(s, col).isText())
        c += " COLLATE NOCASE";
    return c;
}

// A scan's key prefix and conditions as " AND " terms, one placeholder each, the prefix's first.
std::string filterTerms(const Schema& s, const KeyDef* k, const Scan& sc)
{
    std::string terms;
    for (std::size_t i = 0; k && i < sc.prefix.size() && i < k->parts.size(); ++i)
        terms += " AND " + keyColumn(s, *k, i) + "=?";
    for (const Condition& c : sc.where)
        terms += conditionTerm(s, c, k);
    return terms;
}

// Whether a condition of one spelling on a text part of a key that ignores case comes with its twin that
// ignores case: SQLite searches the key's index only for a term of the index's collation, and without one
// a walk held to the exact value reads the key's index from its start and sorts each page's group of
// values equal but for case. The exact term still decides which rows come.
static bool foldedTwin(const Schema& s, const KeyDef* k, const Condition& c)
{
    if (!k || !k->noCase() || c.noCase || (c.op != Condition::Eq && c.op != Condition::In) ||
        !fieldOf(s, c.column).isText())
        return false;
    return std::any_of(k->parts.begin(), k->parts.end(), [&](const KeyPart& p) { return p.column == c.column; });
}

// One condition as an " AND " term: a placeholder for its value, or one for each of an In's values,
// after its twin that ignores case where it has one (see foldedTwin).
// `unsearched`: the term only filters rows; SQLite never takes it for where an index search starts.
std::string conditionTerm(const Schema& s, const Condition& c, const KeyDef* k, bool unsearched)
{
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    const std::string name = sqlName(s.columns[c.column].name);
    const std::string column = (unsearched ? "+" : "") + name +
                               (c.noCase && fieldOf(s, c.column).isText() ? " COLLATE NOCASE" : "");
    std::string values = "?";
    if (c.op == Condition::In) {
        if (c.values.empty())
            return " AND 0";
        for (std::size_t i = 1; i < c.values.size(); ++i)
            values += ", ?";
        values = " IN (" + values + ")";
    } else {
        values = std::string(ops[c.op]) + values;
    }
    const std::string term = " AND " + column + values;
    return !unsearched && foldedTwin(s, k, c) ? " AND " + name + " COLLATE NOCASE" + values + term : term;
}

// Binds a condition's value (or an In's values) from parameter `p` on, as conditionTerm placed them for
// the key; the next parameter after.
int bindCondition(sqlite3_stmt* st, int p, const Schema& s, const Condition& c, const KeyDef* k)
{
    for (int twice = foldedTwin(s, k, c) ? 2 : 1; twice > 0; --twice) {
        if (c.op != Condition::In)
            bindValue(st, p++, fieldOf(s, c.column), c.value);
        else
            for (const Value& v : c.values)
                bindValue(st, p++, fieldOf(s, c.column), v);
    }
    return p;
}

void bindFilterTerms(Stmt& st, const Schema& s, const KeyDef* k, const Scan& sc)
{
    int p = 1;
    for (std::size_t i = 0; k && i < sc.prefix.size() && i < k->parts.size(); ++i)
        bindValue(st.get(), p++, fieldOf(s, k->parts[i].column), sc.prefix[i]);
    for (const Condition& c : sc.where)
        p = bindCondition(st.get(), p, s, c, k);
}

void bindQuery(Stmt& st, const Schema& s, const QueryPlan& plan, const Scan& sc, int limit)
{
    if (limit < 0)
        limit = sc.limit;
    int i = 1;
    for (const QueryPlan::Param& p : plan.params) {
        switch (p.source) {
        case QueryPlan::Prefix: bindValue(st.get(), i, fieldOf(s, p.column), sc.prefix[p.index]); break;
        case QueryPlan::Where: bindValue(st.get(), i, fieldOf(s, p.column), sc.where[p.index].value); break;
        case QueryPlan::WhereIn:
            bindValue(st.get(), i, fieldOf(s, p.column), sc.where[p.index].values[std::size_t(p.element)]);
            break;
        case QueryPlan::Bound: bindValue(st.get(), i, fieldOf(s, p.column), sc.bound[p.index]); break;
        case QueryPlan::BoundId: st.bind(i, sc.boundId.value_or(0)); break;
        case QueryPlan::Limit: st.bind(i, std::int64_t(std::max(1, limit))); break;
        }
        ++i;
    }
}

// Leading key parts whose bound is the walk's equal prefix: within the prefix they compare equal on
// every row, and SQLite searches an index for "key = ? AND _rid > ?" where it would scan the prefix's
// rows for "key = ? AND (key, _rid) > (?, ?)". At least one part of the bound is kept.
std::size_t boundPartsInPrefix(const KeyDef* k, const Scan& sc)
{
    if (!sc.hasBound || !k || !sc.order.empty())
        return 0;
    const std::size_t parts = std::min(sc.bound.size(), k->parts.size());
    std::size_t skip = 0;
    while (skip < parts && skip < sc.prefix.size() && sc.bound[skip] == sc.prefix[skip])
        ++skip;
    return skip == parts && !sc.boundId && skip > 0 ? skip - 1 : skip;
}

// A bound inside a group of rows of equal key values (a key with duplicates, or a column order, whose
// ties go by row id) past the walk's prefix: its next page is read as the rest of the group, then the
// groups after it (see boundClause).
bool boundInGroup(const KeyDef* k, const Scan& sc, std::size_t skip)
{
    if (!sc.hasBound || !sc.boundId)
        return false;
    const std::size_t parts = sc.order.empty() ? (k ? k->parts.size() : 0) : sc.order.size();
    return skip < sc.bound.size() && sc.bound.size() >= parts && parts > 0;
}

// "SELECT *"'s names, learnt from a statement of it.
static void learnStarNames(TableSql& q, sqlite3_stmt* st)
{
    const int n = sqlite3_column_count(st);
    if (!q.starNames.empty() || q.star.empty())
        return;
    q.starColumn.assign(std::size_t(n), -1);
    for (std::size_t c = 0; c < q.star.size(); ++c)
        if (q.star[c] >= 0)
            q.starColumn[std::size_t(q.star[c])] = int(c);
    for (int i = 0; i < n; ++i) {
        const std::string name = sqlite3_column_name(st, i);
        q.starNames.push_back(speltName(name));
        if (name == "_ver")
            q.starVersion = i;
        else if (name == "_rid")
            q.starId = i;
    }
    q.starShape.names = q.starNames;
    q.starShape.version = q.starVersion;
}

// Where each schema column is in the row `st` reads by "SELECT *", by name as SQLite has it; the
// statement's names are learnt with it.
const std::vector<int>& starColumns(const Schema& s, TableSql& q, sqlite3_stmt* st)
{
    if (q.star.size() != s.columns.size()) {
        std::unordered_map<std::string, int> at;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            at.emplace(lowerName(sqlite3_column_name(st, i)), i);
        q.star.clear();
        for (const Column& c : s.columns) {
            auto found = at.find(lowerName(c.name));
            q.star.push_back(found == at.end() ? -1 : found->second);
        }
    }
    learnStarNames(q, st);
    return q.star;
}

// The update of the given columns and the version; null when too many kinds were made already.
const std::string* partialUpdate(const Schema& s, TableSql& q, const std::vector<int>& columns)
{
    std::string key(reinterpret_cast<const char*>(columns.data()), columns.size() * sizeof(int));
    auto found = q.partial.find(key);
    if (found != q.partial.end())
        return &found->second;
    if (q.partial.size() >= 64)
        return nullptr;
    return &q.partial.emplace(std::move(key), updateSql(s, &columns)).first->second;
}
// The update of the given columns (null: all of them) and the version, by row id.
std::string updateSql(const Schema& s, const std::vector<int>* columns)
{
    std::string sql = "UPDATE " + sqlName(s.table) + " SET ";
    const std::size_t n = columns ? columns->size() : s.columns.size();
    for (std::size_t i = 0; i < n; ++i)
        sql += sqlName(s.columns[columns ? std::size_t((*columns)[i]) : i].name) + "=?, ";
    return sql + "_ver=_ver+1 WHERE _rid=?";
}
TableSql& SqlPlans::table(const Schema& s)
{
    TableSql& q = tables_[s.table];
    if (q.select.empty() || q.columns != s.columns.size()) {
        q = TableSql{};
        q.columns = s.columns.size();
        q.select = selectList(s);
        q.update = updateSql(s, nullptr);
        q.version = "SELECT _ver FROM " + sqlName(s.table) + " WHERE _rid=?";
    }
    return q;
}

// Every column, or those of `only` (ascending) alone: SQLite then neither decodes nor hands out the
// others (a wide row read for a few of its fields).
std::string SqlPlans::selectList(const Schema& s, const std::vector<int>* only) const
{
    std::string sql = unversioned_.count(s.table) ? "SELECT _rid, 0" : "SELECT _rid, _ver";
    if (only)
        for (int c : *only)
            sql += ", " + sqlName(s.columns[std::size_t(c)].name);
    else
        for (const Column& c : s.columns)
            sql += ", " + sqlName(c.name);
    return sql + " FROM " + sqlName(s.table);
}

QueryPlan& SqlPlans::query(const Schema& s, const KeyDef* k, const Scan& sc, std::size_t skip, BoundForm form)
{
    // What the statement depends on, apart from the values bound to it.
    std::string& shape = shape_;
    shape.assign(s.table);
    auto put = [&](long v) {
        char digits[24];
        digits[0] = ',';
        shape.append(digits, std::size_t(std::to_chars(digits + 1, digits + sizeof digits, v).ptr - digits));
    };
    put(long(s.columns.size()));
    put(unversioned_.count(s.table) ? 1 : 0);
    put(sc.key);
    put(sc.forward);
    put(long(sc.prefix.size()));
    for (const Condition& c : sc.where) {
        put(c.column);
        put(c.op * 2 + c.noCase);
        if (c.op == Condition::In)
            put(long(c.values.size()));
    }
    shape += '|';
    for (const OrderPart& o : sc.order) {
        put(o.column);
        put(o.descending * 2 + o.noCase);
    }
    shape += '|';
    for (int c : sc.columns)
        put(c);
    shape += '|';
    if (sc.hasBound) {
        put(long(sc.bound.size()));
        put(sc.boundId.has_value());
        put(sc.inclusive);
        put(long(skip));
        put(long(form));
    }
    auto found = plans_.find(shape);
    if (found != plans_.end())
        return found->second;

    QueryPlan plan;
    std::string& sql = plan.sql;
    const std::vector<OrderColumn> terms = orderTerms(s, k, sc);
    sql = (sc.columns.empty() ? table(s).select : selectList(s, &sc.columns)) + " WHERE 1";
    for (std::size_t i = 0; k && i < sc.prefix.size() && i < k->parts.size(); ++i)
        sql += " AND " + keyColumn(s, *k, i) + "=?";
    const OrderColumn* lead = boundLead(terms, sc, skip, form);
    std::vector<bool> unsearched;
    for (const Condition& c : sc.where) {
        // A range on the bound's first column that begins where the walk comes from: SQLite would start
        // each page's search there, before the bound, and step over every row read already (a walk of
        // a date range read its range again on every page). The bound's row value starts it instead.
        // So too for a value of one spelling of a key ignoring case, which the twin would have SQLite
        // search from the value's first row; and inside a group, whose equalities SQLite searches for.
        const bool upward = lead && lead->descending == !sc.forward;
        const bool onLead = lead && c.column == lead->field;
        const bool behind = onLead && (upward ? c.op == Condition::Gt || c.op == Condition::Ge
                                              : c.op == Condition::Lt || c.op == Condition::Le);
        const bool twinUnneeded = foldedTwin(s, k, c) && (onLead || form == BoundForm::InGroup);
        // An equality on a column outside the walk's order: SQLite would search that column's index and
        // sort the rest of its rows on every page (a walk by date held to one job sorted the job's lines
        // once a day). The walk stays on its key and passes over the other rows instead.
        const bool offOrder = (c.op == Condition::Eq || c.op == Condition::In) &&
                              std::none_of(terms.begin(), terms.end(),
                                           [&](const OrderColumn& t) { return t.field == c.column; });
        unsearched.push_back(behind || twinUnneeded || offOrder);
        sql += conditionTerm(s, c, k, unsearched.back());
    }
    for (std::size_t i = 0; k && i < sc.prefix.size() && i < k->parts.size(); ++i)
        plan.params.push_back({QueryPlan::Prefix, int(i), k->parts[i].column});
    for (std::size_t i = 0; i < sc.where.size(); ++i)
        for (int twice = !unsearched[i] && foldedTwin(s, k, sc.where[i]) ? 2 : 1; twice > 0; --twice) {
            if (sc.where[i].op != Condition::In)
                plan.params.push_back({QueryPlan::Where, int(i), sc.where[i].column});
            else
                for (std::size_t j = 0; j < sc.where[i].values.size(); ++j)
                    plan.params.push_back({QueryPlan::WhereIn, int(i), sc.where[i].column, int(j)});
        }
    if (sc.hasBound)
        sql += " AND " + boundClause(terms, sc, skip, form, plan.params);
    sql += " ORDER BY ";
    for (const OrderColumn& t : terms)
        sql += t.column + ((t.descending != !sc.forward) ? " DESC, " : " ASC, ");
    if (!k || !k->unique() || !sc.order.empty())
        sql += std::string("_rid") + (sc.forward ? " ASC" : " DESC");
    else
        sql.resize(sql.size() - 2);
    sql += " LIMIT ?";
    plan.params.push_back({QueryPlan::Limit, 0, 0});
    return plans_.emplace(shape, std::move(plan)).first->second;
}

Row readRow(const Schema& s, sqlite3_stmt* st)
{
    Row r;
    r.id = sqlite3_column_int64(st, 0);
    r.version = sqlite3_column_int64(st, 1);
    r.values.reserve(s.columns.size());
    for (std::size_t i = 0; i < s.columns.size(); ++i)
        r.values.push_back(readValue(st, int(i) + 2, fieldOf(s, int(i))));
    return r;
}

// `only`: the columns a narrowed read asks for (ascending); the others are not read.
void columnReads(const Schema& s, std::vector<ColumnRead>& out, const std::vector<int>& only)
{
    out.clear();
    auto add = [&](int i) {
        const Field& f = fieldOf(s, i);
        switch (f.type) {
        case FieldType::Real:
        case FieldType::SReal: out.push_back({CellRead::Real, 0, i}); break;
        case FieldType::String:
        case FieldType::CString:
        case FieldType::PString:
        case FieldType::Memo: out.push_back({CellRead::Text, 0, i}); break;
        case FieldType::Decimal:
            out.push_back({storesDecimalAsInteger(f) ? CellRead::Decimal : CellRead::WideDecimal, f.places, i});
            break;
        default: out.push_back({CellRead::Integer, 0, i}); break;
        }
    };
    if (only.empty())
        for (std::size_t i = 0; i < s.columns.size(); ++i)
            add(int(i));
    else
        for (int c : only)
            add(c);
}

static void putText(RowPage& page, RowPage::Cell& cell, sqlite3_stmt* st, int col)
{
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    page.setText(cell, p ? p : "", p ? std::size_t(sqlite3_column_bytes(st, col)) : 0);
}

void readCells(const std::vector<ColumnRead>& reads, sqlite3_stmt* st, RowPage& page)
{
    RowPage::Cell* cell = page.addRow(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
    int col = 2;
    for (const ColumnRead& r : reads) {
        switch (r.how) {
        case CellRead::Integer: RowPage::setInteger(*cell, sqlite3_column_int64(st, col)); break;
        case CellRead::Real: RowPage::setReal(*cell, sqlite3_column_double(st, col)); break;
        case CellRead::Decimal: RowPage::setDecimal(*cell, sqlite3_column_int64(st, col), r.places); break;
        case CellRead::WideDecimal: page.setWideDecimal(*cell, wideDecimal(st, col, r.places)); break;
        case CellRead::Text: putText(page, *cell, st, col); break;
        case CellRead::Unread: cell->kind = RowPage::Kind::Unread; break;
        }
        ++cell;
        ++col;
    }
}


std::string createTableSql(const Schema& s)
{
    // Row ids never come again (a window's pending work names its rows by id); the version counts
    // the row's updates, so that a put of a row read earlier can tell it was changed meanwhile.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + sqlName(s.table) +
                      " (_rid INTEGER PRIMARY KEY AUTOINCREMENT, _ver INTEGER NOT NULL DEFAULT 0";
    for (const Column& c : s.columns)
        sql += ", " + sqlName(c.name) + " " + sqlType(s.fields[c.field]);
    return sql + ")";
}

std::string indexSql(const Schema& s, const KeyDef& k)
{
    std::string idx = std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                      sqlName(s.table + "_" + k.name) + " ON " + sqlName(s.table) + " (";
    for (std::size_t i = 0; i < k.parts.size(); ++i)
        idx += (i ? ", " : "") + keyColumn(s, k, i) + (k.parts[i].descending ? " DESC" : "");
    return idx + ")";
}

SqlPlans::Insert& SqlPlans::insert(const Schema& s)
{
    Insert& ins = inserts_[s.table];
    if (ins.sql.empty() || ins.columns != s.columns.size()) {
        ins.columns = s.columns.size();
        ins.kept.statement = nullptr;
        std::string params;
        ins.sql = "INSERT INTO " + sqlName(s.table) + " (";
        for (std::size_t i = 0; i < s.columns.size(); ++i) {
            ins.sql += (i ? ", " : "") + sqlName(s.columns[i].name);
            params += i ? ", ?" : "?";
        }
        ins.sql += ") VALUES (" + params + ")";
    }
    return ins;
}

} // namespace tespr::sqlitedb
