// What a table's keys ask of a new or saved row: the unique key it would duplicate, and the numbers of
// its auto-number keys, which come from per-key sequences that only grow. Internal to platform/data.
#pragma once

#include <cstdint>

#include "platform/data/Database.h"
#include "platform/data/SqliteConnection.h"

namespace tespr::sqlitedb {

// The unique key that a row would duplicate (the row `self` aside), or -1.
int duplicatedKey(Connection& conn, const Schema& s, const Row& row, std::int64_t self);

// Gives each auto-number key of a new row whose part is zero its number (`store` false): above both the
// file's highest and the last number the key's sequence gave, so that a number never comes back. With
// `store` true, keeps the numbers the row took in their sequences; a number the caller gave moves its
// sequence up to it. 0 or an err:: code.
int assignAutoNumbers(Connection& conn, const Schema& s, Row& row, bool store);

} // namespace tespr::sqlitedb
