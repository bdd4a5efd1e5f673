// The journal of before-images and its undo.
#include "platform/data/SqliteJournal.h"

#include <stdexcept>

#include "platform/data/Errors.h"
#include "platform/data/SqlitePlans.h"

namespace tespr::sqlitedb {

// New rows need no image: the first one of a table in the transaction notes the table's highest row id
// before it (the table is locked, so every row added after it lies above), and undoing deletes the rows
// above that mark; a new row that reuses a lower id gets an entry of its own.
int Journal::note(const std::string& table, std::int64_t id, bool existing, std::int64_t scope, bool txn)
{
    if (!txn && !scope)
        return err::None;
    // Pending work names each new row: its table is not locked, so rows above a mark may be others'.
    if (!existing && !scope) {
        auto mark = highWater_.find(table);
        if (mark != highWater_.end() && id > mark->second)
            return err::None;
        if (mark == highWater_.end()) {
            Stmt top(conn_.prepare("SELECT IFNULL(MAX(_rid), 0) FROM " + sqlName(table) + " WHERE _rid<>?"));
            top.bind(1, id);
            const std::int64_t below = top.step() == SQLITE_ROW ? top.integer(0) : id - 1;
            Stmt ins(conn_.prepare("INSERT INTO " + std::string(journalTable) + " (owner, tbl, rid, above, txn) VALUES (?, ?, ?, 1, 1)"));
            ins.bind(1, owner_);
            ins.bind(2, table);
            ins.bind(3, below);
            if (int rc = conn_.stepDone(ins))
                return rc;
            highWater_[table] = below;
            if (id > below)
                return err::None;
        }
    }
    std::string image;
    if (existing) {
        std::int64_t version = 0;
        if (!beforeImage(table, id, image, version))
            return err::None;
        return entry(table, id, &image, scope, txn);
    }
    return entry(table, id, nullptr, scope, txn);
}

int Journal::entry(const std::string& table, std::int64_t id, const std::string* image, std::int64_t scope, bool txn)
{
    Stmt ins(conn_.prepare("INSERT INTO " + std::string(journalTable) + " (owner, tbl, rid, image, scope, txn) VALUES (?, ?, ?, ?, ?, ?)"));
    ins.bind(1, owner_);
    ins.bind(2, table);
    ins.bind(3, id);
    if (image)
        sqlite3_bind_blob(ins.get(), 4, image->data(), int(image->size()), SQLITE_STATIC);
    ins.bind(5, scope);
    ins.bind(6, std::int64_t(txn ? 1 : 0));
    return conn_.stepDone(ins);
}

bool Journal::imageOf(sqlite3_stmt* row, std::string& image, std::int64_t& version, const std::vector<int>& places,
                      const std::vector<int>& changed)
{
    const int n = sqlite3_column_count(row);
    // Each column's name as the image spells it (its length, then the name), made once per statement.
    ImageShape& shape = shapes_[row];
    std::vector<std::string>& names = shape.names;
    if (int(names.size()) != n) {
        names.clear();
        shape.layout = 0;
        shape.version = -1;
        for (int i = 0; i < n; ++i) {
            const std::string name = sqlite3_column_name(row, i);
            names.push_back(speltName(name));
            if (name == "_ver")
                shape.version = i;
        }
    }
    image.clear();
    if (!places.empty() && shape.version >= 0) {
        const int ver = shape.version;
        putU32(image, someColumns | std::uint32_t(changed.size() + 1));
        appendColumn(image, row, ver, names[ver], version);
        for (int c : changed)
            appendColumn(image, row, places[c], names[places[c]], version);
        return true;
    }
    const std::int64_t layout = layoutFor(shape);
    if (layout <= 0) {
        // No layout to be had: the image spells its names itself, as images did before layouts.
        putU32(image, std::uint32_t(n));
        for (int i = 0; i < n; ++i)
            appendColumn(image, row, i, names[i], version);
        return true;
    }
    putU32(image, namesInLayout | std::uint32_t(n));
    image.append(reinterpret_cast<const char*>(&layout), 8);
    for (int i = 0; i < n; ++i)
        appendValue(image, row, i);
    if (shape.version >= 0 && sqlite3_column_type(row, shape.version) == SQLITE_INTEGER)
        version = sqlite3_column_int64(row, shape.version);
    return true;
}

bool Journal::wholeImage(TableSql& q, const KeptReads::Row& r, std::int64_t id, std::string& image)
{
    const std::size_t n = q.starNames.size();
    if (n == 0 || q.starId < 0 || q.starVersion < 0 || q.starColumn.size() != n || r.at.size() != q.star.size())
        return false;
    for (std::size_t j = 0; j < n; ++j)
        if (q.starColumn[j] < 0 && int(j) != q.starId && int(j) != q.starVersion)
            return false;
    const std::int64_t layout = layoutFor(q.starShape);
    if (layout <= 0)
        return false;
    image.clear();
    putU32(image, namesInLayout | std::uint32_t(n));
    image.append(reinterpret_cast<const char*>(&layout), 8);
    for (std::size_t j = 0; j < n; ++j) {
        if (int(j) == q.starId)
            appendInteger(image, id);
        else if (int(j) == q.starVersion)
            appendInteger(image, r.version);
        else
            r.appendCell(image, std::size_t(q.starColumn[j]));
    }
    return true;
}

// The layout of a statement's columns, stored in this SQLite transaction if it is new; 0 when it cannot
// be stored. A layout found once is known until SQLite's transaction is rolled back, which may take a new
// one with it.
std::int64_t Journal::layoutFor(ImageShape& shape)
{
    if (shape.layout > 0 && shape.epoch == layoutEpoch_)
        return shape.layout;
    const std::string names = layoutBlob(shape.names);
    Stmt add(conn_.prepare("INSERT OR IGNORE INTO " + std::string(layoutsTable) + " (names) VALUES (?)"));
    if (!add.get())
        return 0;
    sqlite3_bind_blob(add.get(), 1, names.data(), int(names.size()), SQLITE_STATIC);
    if (add.step() != SQLITE_DONE)
        return 0;
    // Not a change of the write that needed it: a layout may stay whatever becomes of that write.
    ownChanges_ += sqlite3_changes64(conn_.handle());
    Stmt find(conn_.prepare("SELECT id FROM " + std::string(layoutsTable) + " WHERE names=?"));
    sqlite3_bind_blob(find.get(), 1, names.data(), int(names.size()), SQLITE_STATIC);
    if (find.step() != SQLITE_ROW)
        return 0;
    shape.layout = find.integer(0);
    shape.epoch = layoutEpoch_;
    return shape.layout;
}

// The names of a layout an image names; empty when there is no such layout.
const std::vector<std::string>* Journal::layoutNames(std::int64_t id)
{
    auto known = layoutNames_.find(id);
    if (known != layoutNames_.end())
        return &known->second;
    Stmt st(conn_.prepare("SELECT names FROM " + std::string(layoutsTable) + " WHERE id=?"));
    if (!st.get())
        return nullptr;
    st.bind(1, id);
    if (st.step() != SQLITE_ROW)
        return nullptr;
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
    std::vector<std::string> names = readLayout(std::string_view(p ? p : "", std::size_t(sqlite3_column_bytes(st.get(), 0))));
    // Stored names are committed ones (a layout is never removed), so they may be kept.
    return &layoutNames_.emplace(id, std::move(names)).first->second;
}

void Journal::forgetLayouts()
{
    ++layoutEpoch_;
    layoutNames_.clear();
}

// An image's columns with their names, from the image or from its layout.
std::vector<ImageColumn> Journal::imageColumns(const std::string& image)
{
    const std::int64_t layout = layoutOf(image);
    return readImage(image, layout ? layoutNames(layout) : nullptr);
}

bool Journal::restore(const std::string& owner, const std::string& which, std::set<std::string>& touched)
{
    struct Entry {
        std::string table;
        std::int64_t id;
        bool above;
        bool hasImage;
        std::string image;
    };
    std::vector<Entry> entries;
    {
        Stmt st(conn_.prepare("SELECT tbl, rid, above, image FROM " + std::string(journalTable) +
                              " WHERE owner=?" + which + " ORDER BY seq DESC"));
        st.bind(1, owner);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            Entry e{st.text(0), st.integer(1), st.integer(2) != 0, sqlite3_column_type(st.get(), 3) != SQLITE_NULL, {}};
            if (e.hasImage)
                e.image.assign(static_cast<const char*>(sqlite3_column_blob(st.get(), 3)), sqlite3_column_bytes(st.get(), 3));
            entries.push_back(std::move(e));
        }
        if (rc != SQLITE_DONE) {
            conn_.remember();
            return false;
        }
    }
    // A row another session saved after this one's last write keeps that save: putting the older image
    // back would lose it. Decided on each row's newest entry.
    std::set<std::pair<std::string, std::int64_t>> decided, theirsNow;
    bool ok = true;
    try {
        for (const Entry& e : entries) {
            if (!ok)
                break;
            if (!e.above && decided.insert({e.table, e.id}).second && savedSinceBy(e.table, e.id, e.hasImage, e.image))
                theirsNow.insert({e.table, e.id});
            if (!e.above && theirsNow.count({e.table, e.id}))
                continue;
            touched.insert(e.table);
            if (e.hasImage && isPartialImage(e.image))
                ok = restoreColumns(e.table, e.id, e.image);
            else
                ok = conn_.runOnRows("DELETE FROM " + sqlName(e.table) + (e.above ? " WHERE _rid>?" : " WHERE _rid=?"), e.id) &&
                     (!e.hasImage || restoreImage(e.table, e.image));
        }
    } catch (const std::exception& ex) {
        ok = false;
        conn_.fail(ex.what());
    }
    return ok;
}

bool Journal::drop(const std::string& owner, const std::string& which)
{
    return conn_.exec("DELETE FROM " + std::string(journalTable) + " WHERE owner=" + sqlLiteral(owner) + which);
}

bool Journal::commit()
{
    return conn_.exec("DELETE FROM " + std::string(journalTable) + " WHERE owner=" + sqlLiteral(owner_) + " AND txn=1 AND scope=0") &&
           conn_.exec("UPDATE " + std::string(journalTable) + " SET txn=0 WHERE owner=" + sqlLiteral(owner_) + " AND txn=1");
}

bool Journal::keepScope(std::int64_t scope, std::int64_t outer)
{
    const std::string mine = " WHERE owner=" + sqlLiteral(owner_) + " AND scope=" + std::to_string(scope);
    if (outer)
        return conn_.exec("UPDATE " + std::string(journalTable) + " SET scope=" + std::to_string(outer) + mine);
    // Standing work: a transaction still open keeps its own entries of it.
    return conn_.exec("DELETE FROM " + std::string(journalTable) + mine + " AND txn=0") &&
           conn_.exec("UPDATE " + std::string(journalTable) + " SET scope=0" + mine);
}

// Written by a window of that session, alive or dead, that has not reached its OK, and so goes back as it
// was should that window give up.
bool Journal::pendingElsewhere(const std::string& table, std::int64_t rid)
{
    Stmt st(conn_.prepare("SELECT 1 FROM " + std::string(journalTable) +
                          " WHERE tbl=? AND rid=? AND scope<>0 AND owner<>? LIMIT 1"));
    st.bind(1, table);
    st.bind(2, rid);
    st.bind(3, owner_);
    return st.step() == SQLITE_ROW;
}

// Whether the row was saved by someone else after the write an entry journals: its version now is not
// the one that write left (one above the image's, or 0 for a row the write added). A table without
// versions, a row gone or an image without one tells nothing.
bool Journal::savedSinceBy(const std::string& table, std::int64_t id, bool hasImage, const std::string& image)
{
    std::int64_t left = 0;
    if (hasImage) {
        const auto v = imageVersion(image);
        if (!v)
            return false;
        left = *v + 1;
    }
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT _ver FROM " + sqlName(table) + " WHERE _rid=?";
    if (sqlite3_prepare_v2(conn_.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_bind_int64(st, 1, id);
    const bool changed = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) != left;
    sqlite3_finalize(st);
    return changed;
}

std::optional<std::int64_t> Journal::imageVersion(const std::string& image)
{
    for (const ImageColumn& c : imageColumns(image))
        if (c.name == "_ver")
            return c.type == SQLITE_INTEGER ? std::optional<std::int64_t>(c.i) : std::nullopt;
    return std::nullopt;
}

bool Journal::restoreImage(const std::string& table, const std::string& image)
{
    const std::vector<ImageColumn> values = imageColumns(image);
    std::string cols, params;
    for (std::size_t c = 0; c < values.size(); ++c) {
        cols += (c ? ", " : "") + sqlName(values[c].name);
        params += c ? ", ?" : "?";
    }
    return writeImage("INSERT OR REPLACE INTO " + sqlName(table) + " (" + cols + ") VALUES (" + params + ")",
                      values, std::nullopt);
}

// Writes back the columns an update's image holds over the row, which is there.
bool Journal::restoreColumns(const std::string& table, std::int64_t id, const std::string& image)
{
    const std::vector<ImageColumn> values = imageColumns(image);
    std::string sql = "UPDATE " + sqlName(table) + " SET ";
    for (std::size_t c = 0; c < values.size(); ++c)
        sql += (c ? ", " : "") + sqlName(values[c].name) + "=?";
    return writeImage(sql + " WHERE _rid=?", values, id);
}

// Runs a statement with an image's values bound in order, then the row id when given.
bool Journal::writeImage(const std::string& sql, const std::vector<ImageColumn>& values, std::optional<std::int64_t> id)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn_.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        // The journal names a table or column that is gone: keep the journal, undo nothing.
        conn_.remember();
        sqlite3_finalize(st);
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const ImageColumn& v = values[i];
        if (v.type == SQLITE_INTEGER)
            sqlite3_bind_int64(st, int(i) + 1, v.i);
        else if (v.type == SQLITE_FLOAT)
            sqlite3_bind_double(st, int(i) + 1, v.d);
        else if (v.type == SQLITE_BLOB)
            sqlite3_bind_blob(st, int(i) + 1, v.t.data(), int(v.t.size()), SQLITE_TRANSIENT);
        else if (v.type == SQLITE_TEXT)
            sqlite3_bind_text(st, int(i) + 1, v.t.data(), int(v.t.size()), SQLITE_TRANSIENT);
    }
    if (id)
        sqlite3_bind_int64(st, int(values.size()) + 1, *id);
    return conn_.finishOneOff(st);
}

} // namespace tespr::sqlitedb
