// The active employees the timesheet form offers, loaded when the processing window opens and emptied
// when it closes; one list per session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tespr {

class Session;

struct ActiveEmployee {
    std::string EQFULLNAME;       // 50
    std::uint16_t EQEMPLOYEEID = 0;
    std::string EQFIRST;          // 20
    std::string EQMIDDLE;         // 20
    std::string EQLAST;           // 20
};
// Sorted by last, first and middle name; its first row is a blank one.
std::vector<ActiveEmployee>& activeEmployeeQueue(Session& s);

} // namespace tespr
