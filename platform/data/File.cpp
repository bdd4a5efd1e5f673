// File verbs over a Database: reading in key order a page at a time, writing the buffer back.
#include "platform/data/File.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/data/Errors.h"
#include "platform/data/OwnedFiles.h"
#include "platform/data/Relations.h"

namespace tespr {

std::vector<int> sortedColumns(std::vector<int> c)
{
    if (std::find(c.begin(), c.end(), -1) != c.end())
        throw std::logic_error("a field the dictionary does not store");
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    return c;
}

struct FileVerbs {
    static constexpr int maxPage = 512;

    // Values of the walk's order into `out`: its own columns, or else the key's parts.
    template <class ValueOfColumn>
    static void orderValues(const FileBuffer& b, int key, std::vector<Value>& out, ValueOfColumn valueOf)
    {
        out.clear();
        if (!b.order.empty())
            for (const OrderPart& p : b.order)
                out.push_back(valueOf(p.column));
        else if (key >= 0)
            for (const KeyPart& p : b.schema_->keys[key].parts)
                out.push_back(valueOf(p.column));
    }

    // The record's values of a key's parts.
    static std::vector<Value> keyValues(const FileBuffer& b, int key)
    {
        std::vector<Value> out;
        if (key < 0)
            return out;
        for (const KeyPart& p : b.schema_->keys[key].parts)
            out.push_back(b.schema_->get(b.record_, p.column));
        return out;
    }

    // The columns a narrowed buffer's read asks for: its own and those of the walk's order, which place
    // the walk after the row it read. Empty: every column.
    static std::vector<int> readColumns(const FileBuffer& b, int key)
    {
        if (b.columns.empty())
            return {};
        std::vector<int> out = b.columns;
        if (!b.order.empty())
            for (const OrderPart& p : b.order)
                out.push_back(p.column);
        else if (key >= 0)
            for (const KeyPart& p : b.schema_->keys[key].parts)
                out.push_back(p.column);
        return sortedColumns(std::move(out));
    }

    // The record as a row to write that names it: the database reads its members itself.
    static Row& recordRow(const FileBuffer& b)
    {
        static thread_local Row r;
        r.id = b.current_;
        r.version = -1;
        r.values.clear();
        r.record = b.record_;
        r.columns = nullptr;
        return r;
    }

    static void load(FileBuffer& b, const Row& r)
    {
        for (std::size_t i = 0; i < r.values.size(); ++i)
            b.schema_->set(b.record_, int(i), r.values[i]);
        b.current_ = r.id;
        b.version_ = r.version;
    }

    // Makes the row just read the walk's place: its id and its values of the walk's key.
    template <class ValueOfColumn>
    static void placeAfter(FileBuffer& b, std::int64_t id, ValueOfColumn valueOf)
    {
        b.mode_ = FileBuffer::Mode::After;
        b.boundId_ = id;
        orderValues(b, b.key_, b.bound_, valueOf);
    }

    static void positionAfter(FileBuffer& b, const Row& r)
    {
        placeAfter(b, r.id, [&](int column) { return r.values[column]; });
    }

    // Values a page's cells pass through on their way into a record, one of each kind, so that each
    // keeps its alternative and its text's memory from column to column.
    struct CellValues {
        Value integer = std::int64_t(0);
        Value real = 0.0;
        Value text = std::string();
        Value decimal = Decimal();
    };

    // A cell as the value the database's row would have had for its field.
    static const Value& cellValue(const RowPage& page, const RowPage::Cell& c, CellValues& v)
    {
        switch (c.kind) {
        case RowPage::Kind::Integer: std::get<std::int64_t>(v.integer) = c.integer; return v.integer;
        case RowPage::Kind::Real: std::get<double>(v.real) = c.real; return v.real;
        case RowPage::Kind::Decimal:
            std::get<Decimal>(v.decimal) = Decimal::fromParts(c.integer, int(c.size));
            return v.decimal;
        case RowPage::Kind::WideDecimal: std::get<Decimal>(v.decimal) = page.wideDecimal(c); return v.decimal;
        case RowPage::Kind::Text: break;
        case RowPage::Kind::Unread: std::get<std::int64_t>(v.integer) = 0; return v.integer;
        }
        std::get<std::string>(v.text).assign(page.text(c));
        return v.text;
    }

    // A cell into a bound's value in place: a walk's place moves on every row, and its values keep their
    // alternatives (and a text its memory) from row to row.
    static void assignCell(Value& to, const RowPage& page, const RowPage::Cell* c)
    {
        switch (c ? c->kind : RowPage::Kind::Unread) {
        case RowPage::Kind::Integer:
            if (auto* v = std::get_if<std::int64_t>(&to))
                *v = c->integer;
            else
                to = c->integer;
            return;
        case RowPage::Kind::Real:
            if (auto* v = std::get_if<double>(&to))
                *v = c->real;
            else
                to = c->real;
            return;
        case RowPage::Kind::Decimal: to = Decimal::fromParts(c->integer, int(c->size)); return;
        case RowPage::Kind::WideDecimal: to = page.wideDecimal(*c); return;
        case RowPage::Kind::Text:
            if (auto* v = std::get_if<std::string>(&to))
                v->assign(page.text(*c));
            else
                to = std::string(page.text(*c));
            return;
        case RowPage::Kind::Unread: break;
        }
        if (auto* v = std::get_if<std::int64_t>(&to))
            *v = 0;
        else
            to = std::int64_t(0);
    }

    // Makes a page's row just loaded the walk's place: its id and its values of the walk's order.
    static void placeAtCells(FileBuffer& b, const RowPage& page, const RowPage::Cell* cells, std::int64_t id)
    {
        b.mode_ = FileBuffer::Mode::After;
        b.boundId_ = id;
        auto put = [&](std::size_t i, int column) {
            const int slot = page.slot(column);
            assignCell(b.bound_[i], page, slot >= 0 ? cells + slot : nullptr);
        };
        if (!b.order.empty()) {
            b.bound_.resize(b.order.size());
            for (std::size_t i = 0; i < b.order.size(); ++i)
                put(i, b.order[i].column);
        } else if (b.key_ >= 0) {
            const auto& parts = b.schema_->keys[std::size_t(b.key_)].parts;
            b.bound_.resize(parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i)
                put(i, parts[i].column);
        } else {
            b.bound_.clear();
        }
    }

    // Loads a page's row into the record and makes it the walk's place.
    static void loadCells(FileBuffer& b, const RowPage& page, std::size_t at)
    {
        static thread_local CellValues v;
        const Schema& s = *b.schema_;
        const RowPage::Cell* cells = page.row(at);
        // A narrowed read's row holds its own columns' cells alone: the others cost nothing here.
        const std::vector<int>& read = page.columns();
        const std::size_t n = read.empty() ? s.columns.size() : read.size();
        StoredCell cell;
        for (std::size_t k = 0; k < n; ++k) {
            const RowPage::Cell& from = cells[k];
            if (from.kind == RowPage::Kind::Unread)
                continue;
            const Column& c = s.columns[read.empty() ? k : std::size_t(read[k])];
            // A cell of the kind the field stores goes straight into its member; a wide decimal, or a
            // schema built without loaders, through its value.
            if (c.load && from.kind != RowPage::Kind::WideDecimal) {
                switch (from.kind) {
                case RowPage::Kind::Real: cell.real = from.real; break;
                case RowPage::Kind::Text: cell.text = page.text(from); break;
                default: cell.integer = from.integer; break;
                }
                c.load(static_cast<char*>(b.record_) + c.offset, cell);
            } else {
                const Field& f = s.fields[c.field];
                f.ops->set(f.element(b.record_, c.element), cellValue(page, from, v));
            }
        }
        b.current_ = page.id(at);
        b.version_ = page.version(at);
        placeAtCells(b, page, cells, b.current_);
    }

    // Loads the page's next row into the record and makes it the walk's place.
    static void loadNext(FileBuffer& b) { loadCells(b, b.page_, b.pageAt_++); }

    // The page's memory goes too: it serves one walk, and a buffer may sit idle for long.
    static void dropPage(FileBuffer& b)
    {
        b.page_ = RowPage();
        b.pageAt_ = 0;
        b.pageSize_ = 16;
    }

    static int get(Database& db, FileBuffer& b, int key, int parts)
    {
        if (key < 0 || key >= int(b.schema_->keys.size()))
            return err::InvalidKey;
        std::vector<Value> values = keyValues(b, key);
        if (parts >= 0 && parts < int(values.size()))
            values.resize(parts);
        Scan sc;
        sc.key = key;
        sc.prefix = values;
        sc.columns = readColumns(b, key);
        sc.limit = 1;
        // Read into a page this thread keeps for single reads, which allocates nothing per column (nor,
        // once it has served the widest record, per read), and loaded from there.
        static thread_local RowPage one;
        int rc = db.scanPage(*b.schema_, sc, one);
        const bool found = rc == err::None && !one.empty();
        if (found) {
            b.key_ = key;
            loadCells(b, one, 0);
        }
        dropPage(b);
        if (rc)
            return rc;
        b.key_ = key;
        if (!found) {
            // A narrowed buffer clears its own columns: the others are never its business.
            if (b.columns.empty())
                b.schema_->clear(b.record_);
            else
                for (int column : b.columns) {
                    const Column& c = b.schema_->columns[std::size_t(column)];
                    const Field& f = b.schema_->fields[c.field];
                    f.ops->clear(f.element(b.record_, c.element), ClearTo::Blank);
                }
            const auto& kp = b.schema_->keys[key].parts;
            for (std::size_t i = 0; i < values.size(); ++i)
                b.schema_->set(b.record_, kp[i].column, values[i]);
            b.current_ = 0;
            b.version_ = -1;
            return err::RecordNotFound;
        }
        return err::None;
    }

    static int step(Database& db, FileBuffer& b, bool forward)
    {
        for (;;) {
            if (b.pageAt_ >= b.page_.size() || b.pageForward_ != forward || b.pageGeneration_ != db.generation()) {
                // A page shorter than asked for ended the walk (its size is kept negated): while nothing was
                // written since, the walk ends there without asking for the rows after it again.
                if (b.pageSize_ < 0) {
                    if (b.pageAt_ >= b.page_.size() && b.pageForward_ == forward && b.pageGeneration_ == db.generation())
                        return err::RecordNotAvailable;
                    b.pageSize_ = -b.pageSize_;
                }
                // A page dropped by a write while rows were left starts again at one row and grows as reads
                // go on: a loop that rewrites each row it reads would otherwise read a whole page per row.
                if (b.pageAt_ < b.page_.size() && b.pageForward_ == forward)
                    b.pageSize_ = 1;
                Scan sc;
                sc.key = b.key_;
                sc.forward = forward;
                sc.prefix = b.prefix;
                sc.where = b.where;
                sc.order = b.order;
                sc.columns = readColumns(b, b.key_);
                sc.limit = b.pageSize_;
                // Rows tied in a key that is not unique, or in a column order, follow each other by row id.
                const bool unique = b.key_ >= 0 && b.schema_->keys[b.key_].unique() && b.order.empty();
                if (b.mode_ == FileBuffer::Mode::Value) {
                    sc.hasBound = true;
                    sc.bound = b.bound_;
                    sc.inclusive = true;
                    if (b.key_ < 0 && b.order.empty())
                        sc.boundId = b.boundId_;
                } else if (b.mode_ == FileBuffer::Mode::After) {
                    sc.hasBound = true;
                    sc.bound = b.bound_;
                    if (!unique)
                        sc.boundId = b.boundId_;
                }
                b.pageAt_ = 0;
                if (int rc = db.scanPage(*b.schema_, sc, b.page_))
                    return rc;
                b.pageForward_ = forward;
                b.pageGeneration_ = db.generation();
                b.pageSize_ = std::min(b.pageSize_ * 4, maxPage);
                if (b.page_.empty()) {
                    b.page_ = RowPage();
                    return err::RecordNotAvailable;
                }
                if (b.page_.size() < std::size_t(sc.limit))
                    b.pageSize_ = -b.pageSize_;
            }
            loadNext(b);
            if (!b.filter || b.filter())
                return err::None;
        }
    }

    static void set(FileBuffer& b, int key, bool atValue)
    {
        dropPage(b);
        b.key_ = key;
        b.mode_ = atValue ? FileBuffer::Mode::Value : FileBuffer::Mode::Start;
        b.bound_.clear();
        if (atValue)
            orderValues(b, key, b.bound_, [&](int column) { return b.schema_->get(b.record_, column); });
        b.boundId_ = b.current_;
    }

    static int add(Database& db, FileBuffer& b, std::string* duplicateKey, bool reserving = false)
    {
        Row& r = recordRow(b);
        r.id = 0;
        int dup = -1;
        int rc = reserving ? db.reserve(*b.schema_, r, &dup) : db.insert(*b.schema_, r, &dup);
        if (rc == err::DuplicateKey && duplicateKey && dup >= 0)
            *duplicateKey = b.schema_->keys[dup].name;
        if (rc)
            return rc;
        // The database gives the new row its numbers and leaves every other value as the record holds it.
        for (const KeyDef& k : b.schema_->keys)
            if (k.autoInc())
                b.schema_->set(b.record_, k.parts.back().column, r.values[std::size_t(k.parts.back().column)]);
        b.current_ = r.id;
        b.version_ = 0;
        return err::None;
    }

    // Whether the walk's page is as it was read: nothing was written since.
    static bool pageCurrent(Database& db, const FileBuffer& b)
    {
        return b.pageAt_ < b.page_.size() && b.pageGeneration_ == db.generation();
    }

    // After a write of the walk's own row that was the only write since its page was read: the rows after
    // it in the page are as read, and so the page still serves the walk, unless the row moved in the
    // walk's order (then the walk asks again from where the row was, as after any other write).
    static void keepPage(Database& db, FileBuffer& b, bool wasCurrent, std::uint64_t before, bool saved)
    {
        if (!wasCurrent || db.generation() != before + 1 || b.mode_ != FileBuffer::Mode::After)
            return;
        if (saved) {
            // The row saved is the record as it is now.
            if (b.current_ != b.boundId_)
                return;
            std::vector<Value> order;
            orderValues(b, b.key_, order, [&](int column) { return b.schema_->get(b.record_, column); });
            if (order != b.bound_)
                return;
        }
        b.pageGeneration_ = db.generation();
    }

    static int put(Database& db, FileBuffer& b, std::string* duplicateKey, bool over)
    {
        if (!b.current_)
            return err::RecordNotAvailable;
        int dup = -1;
        Row& r = recordRow(b);
        r.version = over ? -1 : b.version_;
        // The columns its read asked for, so that the row as it was read tells which of them changed.
        static thread_local std::vector<int> saved;
        if (!b.columns.empty()) {
            saved = readColumns(b, b.key_);
            r.columns = &saved;
        }
        const bool wasCurrent = pageCurrent(db, b);
        const std::uint64_t before = db.generation();
        int rc = db.update(*b.schema_, r, &dup);
        if (rc == err::None) {
            b.version_ = r.version;
            keepPage(db, b, wasCurrent, before, true);
        }
        if (rc == err::DuplicateKey && duplicateKey && dup >= 0)
            *duplicateKey = b.schema_->keys[dup].name;
        if (rc == err::None && b.reserved_ == b.current_)
            b.reserved_ = 0;   // saved: a cancel no longer removes it
        return rc;
    }

    static int del(Database& db, FileBuffer& b)
    {
        if (!b.current_)
            return err::RecordNotAvailable;
        const std::vector<const Schema*> owned = ownedFiles(*b.schema_);
        if (owned.empty())
            return removeRow(db, b);
        // The parent and the rows that go with it in one transaction, so that a rollback or a death
        // between the writes brings all back.
        return withOwnedFiles(db, *b.schema_, owned, [&]() -> int {
            if (int rc = removeRow(db, b))
                return rc;
            return removeOwnedRows(db, *b.schema_, b.record_);
        });
    }

    static int removeRow(Database& db, FileBuffer& b)
    {
        const bool wasCurrent = pageCurrent(db, b) && b.boundId_ == b.current_;
        const std::uint64_t before = db.generation();
        if (int rc = db.remove(*b.schema_, b.current_))
            return rc;
        keepPage(db, b, wasCurrent, before, false);
        if (b.reserved_ == b.current_)
            b.reserved_ = 0;
        b.current_ = 0;
        b.version_ = -1;
        return err::None;
    }

    static int reserve(Database& db, FileBuffer& b)
    {
        for (const KeyDef& k : b.schema_->keys)
            if (k.autoInc())
                b.schema_->set(b.record_, k.parts.back().column, std::int64_t(0));
        if (int rc = add(db, b, nullptr, true))
            return rc;
        b.reserved_ = b.current_;
        return err::None;
    }

    static int unreserve(Database& db, FileBuffer& b)
    {
        if (!b.reserved_)
            return err::None;
        int rc = db.remove(*b.schema_, b.reserved_);
        if (b.current_ == b.reserved_)
            b.current_ = 0;
        b.reserved_ = 0;
        return rc;
    }

    static void expectRows(FileBuffer& b, int rows) { b.pageSize_ = std::clamp(rows, 1, maxPage); }

    static RowPage takePage(FileBuffer& b)
    {
        RowPage page = std::move(b.page_);
        dropPage(b);
        return page;
    }

    // As reget(): the row's values, its place, and no page of a walk.
    static void loadRow(FileBuffer& b, const RowPage& page, std::size_t row)
    {
        dropPage(b);
        loadCells(b, page, row);
    }

    static int reget(Database& db, FileBuffer& b, std::int64_t id)
    {
        Row r;
        if (int rc = db.fetch(*b.schema_, id, r))
            return rc;
        load(b, r);
        positionAfter(b, r);
        dropPage(b);
        return err::None;
    }
};

void expectRows(FileBuffer& b, int rows) { FileVerbs::expectRows(b, rows); }
RowPage takePage(FileBuffer& b) { return FileVerbs::takePage(b); }
void loadRow(FileBuffer& b, const RowPage& page, std::size_t row) { FileVerbs::loadRow(b, page, row); }

int get(Database& db, FileBuffer& b, int key, int parts) { return FileVerbs::get(db, b, key, parts); }
int reget(Database& db, FileBuffer& b, std::int64_t position) { return FileVerbs::reget(db, b, position); }
std::int64_t position(const FileBuffer& b) { return b.current(); }
void set(FileBuffer& b, int key) { FileVerbs::set(b, key, false); }
void setAt(FileBuffer& b, int key) { FileVerbs::set(b, key, true); }
int next(Database& db, FileBuffer& b) { return FileVerbs::step(db, b, true); }
int previous(Database& db, FileBuffer& b) { return FileVerbs::step(db, b, false); }
int first(Database& db, FileBuffer& b, int key)
{
    set(b, key);
    return next(db, b);
}
int last(Database& db, FileBuffer& b, int key)
{
    set(b, key);
    return previous(db, b);
}
int add(Database& db, FileBuffer& b, std::string* duplicateKey) { return FileVerbs::add(db, b, duplicateKey); }
int put(Database& db, FileBuffer& b, std::string* duplicateKey) { return FileVerbs::put(db, b, duplicateKey, false); }
int putOver(Database& db, FileBuffer& b, std::string* duplicateKey) { return FileVerbs::put(db, b, duplicateKey, true); }
int del(Database& db, FileBuffer& b) { return FileVerbs::del(db, b); }
int reserve(Database& db, FileBuffer& b) { return FileVerbs::reserve(db, b); }
int unreserve(Database& db, FileBuffer& b) { return FileVerbs::unreserve(db, b); }
void clear(FileBuffer& b, ClearTo how) { b.schema().clear(b.record(), how); }

Transaction::~Transaction()
{
    if (active_)
        rollback();
}

int Transaction::begin(const std::vector<std::string>& tables, std::chrono::milliseconds wait)
{
    int rc = db_->begin(tables, wait);
    active_ = rc == err::None;
    return rc;
}

int Transaction::beginWhole(const std::vector<std::string>& tables, std::chrono::milliseconds wait)
{
    // Only its own transaction turns whole: another running one is not this object's to commit.
    if (!active_ && db_->inTransaction())
        return err::FileLocked;
    int rc = db_->beginWhole(tables, wait);
    active_ = db_->inTransaction();
    return rc;
}

// A commit or rollback that failed leaves the transaction open, and this object with it, so that its
// end rolls it back (again).
int Transaction::commit()
{
    if (!active_)
        return err::None;
    int rc = db_->commit();
    active_ = db_->inTransaction();
    return rc;
}

int Transaction::rollback()
{
    if (!active_)
        return err::None;
    int rc = db_->rollback();
    active_ = db_->inTransaction();
    return rc;
}

} // namespace tespr
