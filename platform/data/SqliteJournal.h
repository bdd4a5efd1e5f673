// The journal of a session's writes: a before-image of each row its transaction or a window's pending
// work changes, in the same SQLite transaction as the write, and the undo that writes them back, for
// a rollback, a window that gives up, or a dead session found by another. Whole-row images name their
// columns through a stored layout. The journal runs no SQLite transaction of its own: its callers hold
// one. Internal to platform/data.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteImage.h"
#include "platform/data/SqliteKeptReads.h"

namespace tespr::sqlitedb {

struct TableSql;

class Journal {
public:
    Journal(Connection& conn, const std::string& owner) : conn_(conn), owner_(owner) {}

    // Journals a write of a row: `scope`, the window's pending work it belongs to (0: none); `txn`,
    // written in the transaction. An existing row's before-image is read; new rows need none (see the
    // definition). Nothing when neither.
    int note(const std::string& table, std::int64_t id, bool existing, std::int64_t scope, bool txn);
    // The entry of a write with the row's before-image, or none for a new row.
    int entry(const std::string& table, std::int64_t id, const std::string* image, std::int64_t scope, bool txn);

    // The stored row as a before-image (every column by name, type and value) and its version; false
    // when there is no such row. An inspection that answers the changed columns' places makes an image of
    // the `changed` columns and the version only.
    template <class Inspect>
    bool beforeImage(const std::string& table, std::int64_t id, std::string& image, std::int64_t& version,
                     const std::vector<int>& changed, Inspect inspect)
    {
        Stmt st(conn_.prepare("SELECT * FROM " + sqlName(table) + " WHERE _rid=?"));
        st.bind(1, id);
        if (st.step() != SQLITE_ROW)
            return false;
        return imageOf(st.get(), image, version, inspect(st.get()), changed);
    }
    bool beforeImage(const std::string& table, std::int64_t id, std::string& image, std::int64_t& version)
    {
        return beforeImage(table, id, image, version, noColumns, [](sqlite3_stmt*) -> const std::vector<int>& { return noColumns; });
    }
    // The image of the row `row` stands on: of the `changed` columns at their `places` and the version,
    // or of the whole row when `places` is empty.
    bool imageOf(sqlite3_stmt* row, std::string& image, std::int64_t& version, const std::vector<int>& places,
                 const std::vector<int>& changed = noColumns);
    // The names `row`'s statement has, as images spell them (learnt by imageOf).
    const ImageShape& shapeOf(sqlite3_stmt* row) { return shapes_[row]; }
    // The whole-row image of a kept row, as imageOf makes it from "SELECT *"; false when "SELECT *" holds
    // columns the schema does not know, or no layout can be had.
    bool wholeImage(TableSql& q, const KeptReads::Row& r, std::int64_t id, std::string& image);

    // Writes back the before-images of the owner's entries that `which` selects (an SQL condition),
    // newest first, and notes the tables it touched; false, the failure kept, when one cannot be.
    bool restore(const std::string& owner, const std::string& which, std::set<std::string>& touched);
    // Drops the owner's entries that `which` selects.
    bool drop(const std::string& owner, const std::string& which);
    // At a commit: the transaction's entries go; those of a window's pending work stay as that work's.
    bool commit();
    // A window's pending work is kept: its entries become those of `outer` (0: standing work).
    bool keepScope(std::int64_t scope, std::int64_t outer);
    // Whether the row is another session's pending work.
    bool pendingElsewhere(const std::string& table, std::int64_t rid);

    // Layouts stored in an SQLite transaction that is rolled back are gone, and their ids may come again
    // with other names.
    void forgetLayouts();
    // The statements images were read from are finalized.
    void forgetShapes() { shapes_.clear(); }
    // The transaction ended: the next one marks its tables' new rows again.
    void endTransaction() { highWater_.clear(); }
    // Rows of layouts stored, which SQLite counts among the changes of the write that needed them.
    std::int64_t ownChanges() const { return ownChanges_; }

private:
    static inline const std::vector<int> noColumns{};

    std::int64_t layoutFor(ImageShape& shape);
    const std::vector<std::string>* layoutNames(std::int64_t id);
    std::vector<ImageColumn> imageColumns(const std::string& image);
    bool savedSinceBy(const std::string& table, std::int64_t id, bool hasImage, const std::string& image);
    std::optional<std::int64_t> imageVersion(const std::string& image);
    bool restoreImage(const std::string& table, const std::string& image);
    bool restoreColumns(const std::string& table, std::int64_t id, const std::string& image);
    bool writeImage(const std::string& sql, const std::vector<ImageColumn>& values, std::optional<std::int64_t> id);

    Connection& conn_;
    const std::string& owner_;
    std::unordered_map<sqlite3_stmt*, ImageShape> shapes_;   // per statement images are read from
    std::uint64_t layoutEpoch_ = 0;   // moves on with every rollback of SQLite's transaction or of a write
    std::map<std::int64_t, std::vector<std::string>> layoutNames_;
    std::int64_t ownChanges_ = 0;
    std::map<std::string, std::int64_t> highWater_;   // per table of the transaction: highest id before it
};

} // namespace tespr::sqlitedb
