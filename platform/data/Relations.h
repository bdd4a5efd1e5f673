// Delete rules: detail rows owned by one parent go with it. Files with no rule have no guard here;
// a procedure that must refuse a delete asks before it deletes.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/data/Database.h"

namespace tespr {

struct Ownership {
    const Schema* parent = nullptr;
    const Schema* child = nullptr;
    std::vector<std::pair<int, int>> columns;   // parent column, child column
};

// `links` are "ChildField=ParentField", or "Field" where both spell it alike. Throws on an unknown name.
void declareOwnership(const Schema& parent, const Schema& child, std::initializer_list<const char*> links);
const std::vector<Ownership>& ownerships();
// Deletes the rows the parent record owns, and theirs in turn.
int removeOwnedRows(Database& db, const Schema& parent, const void* parentRecord);

} // namespace tespr
