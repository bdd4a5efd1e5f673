// Dates and times as the runtime stores them. A date is a standard day number: day 4 is 1 January 1801,
// 0 means no date, and day % 7 is the weekday with 0 a Sunday. A time is hundredths of a second since
// midnight plus one, 0 meaning no time.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace tespr {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(std::int32_t dayNumber) : day_(dayNumber) {}
    // The runtime's DATE(month, day, year): months past 12 roll into later years, months below 1 into
    // earlier ones, day 0 is the last day of the month before, and days past the month's end roll on.
    static Date fromMdy(int month, int day, int year);
    static Date fromYmd(int year, int month, int day) { return fromMdy(month, day, year); }
    static Date fromSysDays(std::chrono::sys_days d);

    constexpr std::int32_t dayNumber() const { return day_; }
    constexpr bool isNull() const { return day_ == 0; }
    constexpr explicit operator bool() const { return day_ != 0; }
    std::chrono::sys_days sysDays() const;
    std::chrono::year_month_day ymd() const;

    int year() const;
    int month() const;
    int day() const;
    // 0 Sunday ... 6 Saturday, also for days before day 0.
    constexpr int weekday() const { return (day_ % 7 + 7) % 7; }

    constexpr Date operator+(int days) const { return Date(day_ + days); }
    constexpr Date operator-(int days) const { return Date(day_ - days); }
    constexpr int operator-(Date other) const { return day_ - other.day_; }
    Date& operator+=(int days) { day_ += days; return *this; }
    Date& operator-=(int days) { day_ -= days; return *this; }
    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date, Date) = default;

private:
    std::int32_t day_ = 0;
};

// Whole years from `birth` to `on` (the runtime's AGE).
int age(Date birth, Date on);
bool isLeapYear(int year);
int daysInMonth(int year, int month);

class Time {
public:
    static constexpr std::int32_t perSecond = 100;
    static constexpr std::int32_t perDay = 8640000;

    constexpr Time() = default;
    constexpr explicit Time(std::int32_t value) : value_(value) {}
    static Time fromHms(int hours, int minutes, int seconds = 0, int hundredths = 0);

    constexpr std::int32_t value() const { return value_; }
    constexpr bool isNull() const { return value_ == 0; }
    int hours() const;
    int minutes() const;
    int seconds() const;
    int hundredths() const;
    friend constexpr bool operator==(Time, Time) = default;
    friend constexpr auto operator<=>(Time, Time) = default;

private:
    std::int32_t value_ = 0;
};

} // namespace tespr
