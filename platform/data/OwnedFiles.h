// What a delete of rows that own rows in other files shares, whether it takes one row or many: the owned
// files, and the one transaction the rows and the rows they own go in.
#pragma once

#include <functional>
#include <vector>

#include "platform/data/Database.h"

namespace tespr {

// The files whose rows go with a row of `parent`, and theirs in turn.
std::vector<const Schema*> ownedFiles(const Schema& parent);
// Runs `work` in one transaction over `parent` and `owned`: the running one, which they join, or one of
// its own, committed when the work went well. A file another session has locked refuses before any row
// is gone.
int withOwnedFiles(Database& db, const Schema& parent, const std::vector<const Schema*>& owned,
                   const std::function<int()>& work);

} // namespace tespr
