// Delete rules: detail rows owned by one parent go with it. Files with no rule have no guard here;
// a procedure that must refuse a delete asks before it deletes.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Database.h"

namespace tespr {

struct Ownership {
    const Schema* parent = nullptr;
    const Schema* child = nullptr;
    std::vector<std::pair<int, int>> columns;     // parent column, child column
    std::vector<std::pair<int, Value>> constants; // child column, the value it must hold
    std::vector<std::string> links;               // as declared, spelt as the schemas spell the fields
};

// `links` are "ChildField=ParentField", or "Field" where both spell it alike, and "ChildField='text'" or
// "ChildField=0" where the child's column must hold that value (a shared file's kind of owner). Rows are
// found through the child's key whose leading parts the links fill, so values compare as that key compares
// them (text without regard to case where it says so). At least one link names a parent field. Throws on
// an unknown name or a constant of the wrong kind.
void declareOwnership(const Schema& parent, const Schema& child, std::initializer_list<const char*> links);
// A relation read as declareOwnership reads it, without making it a delete rule: a reference that a
// procedure keeps itself (it refuses a delete while rows name the row, or removes them), for checks.
Ownership describeRelation(const Schema& parent, const Schema& child, std::initializer_list<const char*> links);
const std::vector<Ownership>& ownerships();
// Deletes the rows the parent record owns, and theirs in turn. A parent whose linking field is zero or
// blank owns nothing: zero and blank mean "none" in a child's link, so they would name strays, not rows.
int removeOwnedRows(Database& db, const Schema& parent, const void* parentRecord);
// Deletes every row the scan finds (its key prefix and conditions) with the rows they own, a page of
// parents at a time: the rows a page owns in each file go in one statement, whatever their number, so a
// whole batch of entries costs a few statements per page rather than a few per entry. Inside a running
// transaction the owned files join it; otherwise one is opened, as a single delete opens one.
int removeFoundWithOwned(Database& db, const Schema& s, const Scan& found);

} // namespace tespr
