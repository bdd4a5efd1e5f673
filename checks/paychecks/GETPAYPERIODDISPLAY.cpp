// The text of a pay period for a check or stub that prints a range of pay dates: the first day of the
// period, " - ", its last day, both as mm/dd/yy.
#include "checks/paychecks/Paychecks.h"

#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

Date periodStart(Date end, std::uint8_t periodsAYear)
{
    switch (periodsAYear) {
    case 12: {
        // A period ending late in the month is the calendar month; otherwise it starts the day after the
        // same day of the month before (kept to the 28th, which every month has).
        if (end.day() >= 28)
            return Date::fromYmd(end.year(), end.month(), 1);
        const int month = end.month() == 1 ? 12 : end.month() - 1;
        const int year = end.month() == 1 ? end.year() - 1 : end.year();
        return Date::fromYmd(year, month, std::min(end.day() + 1, 28));
    }
    case 24:
        // Semi-monthly: the 1st to the 15th, and the 16th to the month's end.
        return Date::fromYmd(end.year(), end.month(), end.day() <= 15 ? 1 : 16);
    case 26:
        return end - 13;
    default:
        return end - 6;
    }
}

} // namespace

std::string GETPAYPERIODDISPLAY(Session&, Date periodEnd, std::uint8_t periodsAYear)
{
    // A check without a period end date has no period to show.
    const Date start = periodEnd.dayNumber() > 0 ? periodStart(periodEnd, periodsAYear) : Date();
    return clip(left(format(start, "@d01"))) + " - " + clip(left(format(periodEnd, "@d01")));
}

} // namespace tespr
