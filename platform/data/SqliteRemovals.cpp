// Removals of found rows with their before-images.
#include "platform/data/SqliteRemovals.h"

#include <utility>
#include <vector>

#include "platform/data/Errors.h"
#include "platform/data/SqliteImage.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

namespace {
const std::vector<int> wholeRow{};   // imageOf's places for an image of the whole row
}

int removeWithImages(Connection& conn, Journal& journal, const Schema& s, TableSql& q, const std::string& terms,
                     const BindTerms& bind, const KeptReads::Rows* kept, const Removed& removed, bool& any)
{
    const std::string table = sqlName(s.table);
    // The rows as they go are their before-images, a bounded number at a time: read, then removed by
    // id (a DELETE ... RETURNING would build a temporary table on every call, most of them finding
    // nothing: the notes and attachments of a row that has none).
    constexpr int perStatement = 512;
    Stmt st(conn.prepare("SELECT * FROM " + table + " WHERE 1" + terms + " LIMIT " + std::to_string(perStatement)));
    Stmt gone(conn.prepare("DELETE FROM " + table + " WHERE _rid=?"));
    if (!st.get() || !gone.get())
        return err::FileSystemError;
    std::vector<std::pair<std::int64_t, std::string>> images;
    std::string read;   // the image of the row read, kept for its memory
    // Rows read in this transaction are their own images: their ids alone are looked up, from the
    // key's index, and the rows are not read again.
    Stmt ids(kept && !kept->empty()
                 ? conn.prepare("SELECT _rid FROM " + table + " WHERE 1" + terms + " LIMIT " + std::to_string(perStatement))
                 : nullptr);
    for (;;) {
        images.clear();
        if (ids.get()) {
            sqlite3_reset(ids.get());
            bind(ids);
            int rc = SQLITE_DONE;
            bool all = true;
            while (all && (rc = ids.step()) == SQLITE_ROW) {
                const std::int64_t id = ids.integer(0);
                auto row = kept->find(id);
                std::string image;
                all = row != kept->end() && journal.wholeImage(q, row->second, id, image);
                if (all)
                    images.emplace_back(id, std::move(image));
            }
            sqlite3_reset(ids.get());
            if (!all)
                images.clear();
            else if (rc != SQLITE_DONE)
                return conn.remember(), conn.lastFailure();
        }
        if (images.empty()) {
            sqlite3_reset(st.get());
            bind(st);
            int rc;
            while ((rc = st.step()) == SQLITE_ROW) {
                std::int64_t version = 0;
                journal.imageOf(st.get(), read, version, wholeRow);
                starColumns(s, q, st.get());
                const ImageShape& shape = journal.shapeOf(st.get());
                std::int64_t id = 0;
                for (std::size_t i = 0; i < shape.names.size(); ++i)
                    if (shape.names[i].size() == 8 && shape.names[i].compare(4, 4, "_rid") == 0)
                        id = sqlite3_column_int64(st.get(), int(i));
                images.emplace_back(id, read);
            }
            if (rc != SQLITE_DONE)
                return conn.remember(), conn.lastFailure();
            sqlite3_reset(st.get());
        }
        if (!images.empty() && images.size() < std::size_t(perStatement)) {
            // The last page held every row found: one statement removes them all (nothing else
            // writes while this SQLite transaction holds the file).
            Stmt all(conn.prepare("DELETE FROM " + table + " WHERE 1" + terms));
            bind(all);
            if (int rc = conn.stepDone(all))
                return rc;
            if (sqlite3_changes64(conn.handle()) != std::int64_t(images.size())) {
                conn.fail("the rows of " + s.table + " changed while they were removed");
                return err::FileSystemError;
            }
        } else {
            for (const auto& entry : images) {
                sqlite3_reset(gone.get());
                gone.bind(1, entry.first);
                if (int rc = conn.stepDone(gone))
                    return rc;
            }
        }
        for (const auto& [id, image] : images)
            if (int rc = removed(id, image))
                return rc;
        any = any || !images.empty();
        if (images.size() < std::size_t(perStatement))
            break;
    }

    return err::None;
}

int removeMatching(Connection& conn, const Schema& s, const std::vector<Condition>& where, const Noting* note)
{
    std::string cond = " WHERE 1";
    for (const Condition& c : where)
        cond += conditionTerm(s, c);
    auto bindAll = [&](Stmt& st) {
        int p = 1;
        for (const Condition& c : where)
            p = bindCondition(st.get(), p, s, c);
    };
    if (note) {
        std::vector<std::int64_t> ids;
        {
            Stmt st(conn.prepare("SELECT _rid FROM " + sqlName(s.table) + cond));
            bindAll(st);
            while (st.step() == SQLITE_ROW)
                ids.push_back(st.integer(0));
        }
        for (std::int64_t id : ids)
            if (int rc = (*note)(id))
                return rc;
    }
    Stmt st(conn.prepare("DELETE FROM " + sqlName(s.table) + cond));
    bindAll(st);
    return conn.stepDone(st);
}

} // namespace tespr::sqlitedb
