// Rows removed by what selects them: by a search inside a transaction or a window's pending work, each
// with its before-image, and by conditions, each journalled first where the removal is. Internal to
// platform/data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteJournal.h"
#include "platform/data/SqliteKeptReads.h"
#include "platform/data/SqlitePlans.h"

namespace tespr::sqlitedb {

// Binds the values of a search's terms to a statement, from its first placeholder.
using BindTerms = std::function<void(Stmt&)>;
// Told of each row removed, with its before-image: 0 or an err:: code.
using Removed = std::function<int(std::int64_t id, const std::string& image)>;

// Removes the rows of `s`'s table that `terms` select (" AND " terms, bound by `bind`), handing each to
// `removed` once it went, inside the caller's SQLite transaction, which no other session can write
// meanwhile. `kept`: the table's rows kept from their reads in the transaction, which are their own
// images. `any` tells whether a row went. 0 or an err:: code.
int removeWithImages(Connection& conn, Journal& journal, const Schema& s, TableSql& q, const std::string& terms,
                     const BindTerms& bind, const KeptReads::Rows* kept, const Removed& removed, bool& any);

// Journals a row about to be removed: 0 or an err:: code.
using Noting = std::function<int(std::int64_t id)>;

// Removes the rows of `s`'s table that `where` selects, each handed to `note` first when the removal is
// journalled (`note` not null). 0 or an err:: code.
int removeMatching(Connection& conn, const Schema& s, const std::vector<Condition>& where, const Noting* note);

} // namespace tespr::sqlitedb
