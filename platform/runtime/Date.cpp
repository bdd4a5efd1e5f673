// Day numbers through std::chrono's civil calendar; only the epoch of the runtime's count is ours.
#include "platform/runtime/Date.h"

namespace tespr {

namespace {
using namespace std::chrono;
// Day 4 is 1 January 1801.
const int kEpochShift = 4 - sys_days(year(1801) / January / 1).time_since_epoch().count();
}

bool isLeapYear(int y) { return std::chrono::year(y).is_leap(); }

int daysInMonth(int y, int m)
{
    // The month is not rolled over as in fromMdy, so m must be 1 to 12; February 2024 gives 29.
    return static_cast<int>(unsigned((year(y) / month(unsigned(m)) / last).day()));
}

Date Date::fromSysDays(sys_days d) { return Date(d.time_since_epoch().count() + kEpochShift); }

Date Date::fromMdy(int m, int d, int y)
{
    // Months roll into years first; the day then counts from the first of that month.
    int months = y * 12 + (m - 1);
    // Integer division cuts toward zero, so a negative count is shifted by 11 to round down: -1
    // gives year -1, month 12, where plain division would give month 0.
    int yy = months >= 0 ? months / 12 : (months - 11) / 12;
    int mm = months - yy * 12 + 1;
    sys_days first = sys_days(std::chrono::year(yy) / std::chrono::month(unsigned(mm)) / 1);
    // Day 0 steps back one: 3/0/2024 is 1 March less a day, 29 February.
    return fromSysDays(first + days(d - 1));
}

sys_days Date::sysDays() const { return sys_days(days(day_ - kEpochShift)); }
year_month_day Date::ymd() const { return year_month_day(sysDays()); }

// Without the null test, day 0 would read as 28 December 1800.
int Date::year() const { return day_ ? int(ymd().year()) : 0; }
int Date::month() const { return day_ ? int(unsigned(ymd().month())) : 0; }
int Date::day() const { return day_ ? int(unsigned(ymd().day())) : 0; }

int age(Date birth, Date on)
{
    if (birth.isNull() || on.isNull() || on < birth)
        return 0;
    int years = on.year() - birth.year();
    // The year counts only once the birthday is reached; someone born on 29 February gains it on 1
    // March in common years.
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return years;
}

Time Time::fromHms(int h, int m, int s, int hs)
{
    // The added one keeps midnight (1) apart from no time (0); 1:02:03.04 is stored as 372305.
    return Time(((h * 60 + m) * 60 + s) * perSecond + hs + 1);
}

int Time::hours() const { return value_ ? (value_ - 1) / (3600 * perSecond) : 0; }
int Time::minutes() const { return value_ ? (value_ - 1) / (60 * perSecond) % 60 : 0; }
int Time::seconds() const { return value_ ? (value_ - 1) / perSecond % 60 : 0; }
int Time::hundredths() const { return value_ ? (value_ - 1) % perSecond : 0; }

} // namespace tespr
