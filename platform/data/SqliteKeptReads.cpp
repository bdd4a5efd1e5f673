// The kept rows of the running transaction's reads.
#include "platform/data/SqliteKeptReads.h"

#include <algorithm>

#include "platform/data/SqliteImage.h"
#include "platform/data/SqlitePlans.h"

namespace tespr::sqlitedb {

namespace {

// Kept rows are bounded; past the bound a write reads its row again as before.
constexpr std::size_t maxKeptBytes = std::size_t(96) << 20;

// A whole transaction keeps no before-images: a kept row only tells a save soon after its read which
// columns it changes, so a few recent rows of each file are kept rather than every row it reads.
constexpr std::size_t keptInWhole = 64;

} // namespace

void KeptReads::keep(const Schema& s, sqlite3_stmt* st, bool whole, const RowPage* page, const std::vector<int>& only)
{
    if ((!whole && bytes_ > maxKeptBytes) || sqlite3_column_type(st, 1) != SQLITE_INTEGER)
        return;
    const std::int64_t id = sqlite3_column_int64(st, 0);
    auto& rows = rows_[s.table];
    if (whole && rows.size() >= keptInWhole && !rows.count(id))
        rows.clear();
    Row& r = rows[id];
    r.only = only;
    r.version = sqlite3_column_int64(st, 1);
    r.at.clear();
    r.cells.clear();
    r.at.reserve(s.columns.size());
    // Nine bytes a number, more for text: one allocation for most rows.
    r.cells.reserve(s.columns.size() * 12);
    const RowPage::Cell* cells = page && !page->empty() ? page->row(page->size() - 1) : nullptr;
    // A narrowed read's statement selects its columns alone, in their order, as its page holds their cells.
    std::size_t next = 0;
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
        r.at.push_back(std::uint32_t(r.cells.size()));
        int col = int(i) + 2;
        const int slot = cells ? page->slot(int(i)) : -1;
        if (!only.empty())
            col = next < only.size() && only[next] == int(i) ? int(next++) + 2 : -1;
        const RowPage::Cell* cell = slot >= 0 ? cells + slot : nullptr;
        if (col < 0 || (cells && (!cell || cell->kind == RowPage::Kind::Unread))) {
            r.cells += char(SQLITE_NULL);   // never compared: a narrowed row serves saves of its columns
            continue;
        }
        if (!cell || !appendCell(r.cells, *page, *cell, sqlite3_column_type(st, col)))
            appendValue(r.cells, st, col);
    }
    if (!whole)
        bytes_ += r.cells.size() + r.at.size() * 4 + 64;
}

const KeptReads::Row* KeptReads::forImages(const Schema& s, const TableSql& q, std::int64_t id, const std::vector<int>* only) const
{
    if (q.starVersion < 0 || q.star.size() != s.columns.size())
        return nullptr;
    if (std::any_of(q.star.begin(), q.star.end(), [](int c) { return c < 0; }))
        return nullptr;
    return row(s, id, only);
}

const KeptReads::Row* KeptReads::row(const Schema& s, std::int64_t id, const std::vector<int>* only) const
{
    auto t = rows_.find(s.table);
    if (t == rows_.end())
        return nullptr;
    auto r = t->second.find(id);
    if (r == t->second.end() || r->second.at.size() != s.columns.size())
        return nullptr;
    if (!r->second.only.empty() && (!only || *only != r->second.only))
        return nullptr;
    return &r->second;
}

const KeptReads::Rows* KeptReads::of(const std::string& table) const
{
    auto t = rows_.find(table);
    return t == rows_.end() ? nullptr : &t->second;
}

void KeptReads::forget(const std::string& table, std::int64_t id)
{
    auto t = rows_.find(table);
    if (t != rows_.end())
        t->second.erase(id);
}

void KeptReads::clear()
{
    rows_.clear();
    bytes_ = 0;
}

} // namespace tespr::sqlitedb
