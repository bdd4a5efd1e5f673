// Rows another clerk's open window holds as pending work (ARCHITECTURE, section 7): what that window wrote
// before its OK goes back as it was should the window give up, so such a row is not another clerk's to take
// (a commission one line released is not free for another line until the release is kept).
#pragma once

#include <cstdint>
#include <string>

namespace tespr {

class Database;

// Whether the row (`rid` of the file `table`) is pending work of another session.
bool rowPendingElsewhere(Database& db, const std::string& table, std::int64_t rid);

} // namespace tespr
