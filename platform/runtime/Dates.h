// The runtime's date functions by their usual names, for code that reads like the procedures it implements.
#pragma once

#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"

namespace tespr {

inline int day(Date d) { return d.day(); }
inline int month(Date d) { return d.month(); }
inline int year(Date d) { return d.year(); }
// TODAY() and CLOCK() always ask the session's clock.
inline Date today(const Clock& clock) { return clock.today(); }
inline Time clock(const Clock& c) { return c.clock(); }
// DATE(month, day, year) with its roll-over of months and days.
inline Date date(int month, int day, int year) { return Date::fromMdy(month, day, year); }

} // namespace tespr
