// The date keys of the suite's date fields.
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/session/Session.h"
#include "suite/tesmisc/Tesmisc.h"

#include <algorithm>

namespace tespr {

namespace {

// The same day `months` away, or that month's last day when it has fewer days.
Date monthsAway(Date d, int months)
{
    const Date first = Date::fromMdy(d.month() + months, 1, d.year());
    const Date last = Date::fromMdy(first.month() + 1, 0, first.year());
    return Date::fromMdy(first.month(), std::min(d.day(), last.day()), first.year());
}

} // namespace

Date EDITDATE(Session& s, Date date, char key)
{
    const Date d = date ? date : s.clock().today();
    switch (key) {
    case 'T': case 't': return s.clock().today();
    case '+': case '=': return d + 1;
    case '-': case '_': return d - 1;
    case '\'': return d + 7;
    case ';': return d - 7;
    case ']': return monthsAway(d, 1);
    case '[': return monthsAway(d, -1);
    case 'W': case 'w': return d - d.weekday();
    case 'K': case 'k': return d + (6 - d.weekday());
    case 'M': case 'm': return Date::fromMdy(d.month(), 1, d.year());
    case 'H': case 'h': return Date::fromMdy(d.month() + 1, 0, d.year());
    case 'Y': case 'y': return Date::fromMdy(1, 1, d.year());
    case 'D': case 'd': return Date::fromMdy(12, 31, d.year());
    default: return date;
    }
}

} // namespace tespr
