/*
 * Splits now() into a calendar day and a time of day, in the machine's zone or, when
 * usesLocalZone() is false, in UTC. FixedClock::set builds its instant as UTC too, so the day and
 * time set read back unchanged.
 */
#include "platform/runtime/Clock.h"

#include <ctime>

namespace tespr {

namespace {
std::tm localParts(const Clock& c)
{
    std::time_t t = std::chrono::system_clock::to_time_t(c.now());
    std::tm parts{};
    if (!c.usesLocalZone())
        gmtime_r(&t, &parts);
    else
        localtime_r(&t, &parts);
    return parts;
}
} // namespace

Date Clock::today() const
{
    std::tm p = localParts(*this);
    return Date::fromMdy(p.tm_mon + 1, p.tm_mday, p.tm_year + 1900);
}

Time Clock::clock() const
{
    std::tm p = localParts(*this);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count() % 1000;
    return Time::fromHms(p.tm_hour, p.tm_min, p.tm_sec, int(ms / 10));
}

FixedClock::FixedClock(Date day, Time time) { set(day, time); }

void FixedClock::set(Date day, Time time)
{
    using namespace std::chrono;
    // Time counts hundredths of a second from 1 at midnight, so value 101 becomes 1000 ms; a null
    // time also lands on midnight.
    now_ = system_clock::time_point(day.sysDays()) + milliseconds(std::int64_t(time.isNull() ? 0 : time.value() - 1) * 10);
}

} // namespace tespr
