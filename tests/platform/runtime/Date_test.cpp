/*
 * Pins the calendar arithmetic of Date and the clock types to known days. Dates are built from
 * year, month and day, then checked through the day number, the parts read back, differences and
 * weekdays, so an error in either direction of the conversion shows.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(Date, DayNumbersOverTheCalendar)
{
    // The count starts with 4 at 1 January 1801, so 1 March is 4 + 31 + 28 = 63.
    struct Case { int y, m, d; int day; } cases[] = {
        {1801, 1, 1, 4}, {1801, 3, 1, 63}, {1900, 1, 1, 36163}, {2000, 1, 1, 72687},
        {2000, 3, 1, 72747}, {2100, 3, 1, 109271}, {2026, 12, 13, 82530},
    };
    for (auto& c : cases) {
        Date d = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(d.dayNumber(), c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.year(), c.y);
        EXPECT_EQ(d.month(), c.m);
        EXPECT_EQ(d.day(), c.d);
    }
    EXPECT_EQ(Date::fromYmd(2000, 3, 1) - Date::fromYmd(2000, 2, 28), 2);  // 2000 is a leap year
    EXPECT_EQ(Date::fromYmd(2100, 3, 1) - Date::fromYmd(2100, 2, 28), 1);  // 2100 is not
    EXPECT_EQ(Date::fromYmd(1900, 3, 1) - Date::fromYmd(1900, 2, 28), 1);
}

TEST(Date, WeekdayRuleMakesDayModSevenZeroASunday)
{
    // Its day number is 82530, which is 7 * 11790, so the remainder is 0.
    EXPECT_EQ(Date::fromYmd(2026, 12, 13).weekday(), 0); // a Sunday
    EXPECT_EQ(Date::fromYmd(2026, 12, 16).weekday(), 3); // a Wednesday
    EXPECT_EQ(Date::fromYmd(1801, 1, 1).weekday(), 4);   // a Thursday
}

TEST(Date, ConstructionRollsMonthsAndDays)
{
    EXPECT_EQ(Date::fromMdy(13, 1, 2020), Date::fromYmd(2021, 1, 1));
    EXPECT_EQ(Date::fromMdy(0, 15, 2020), Date::fromYmd(2019, 12, 15));
    // Day 0 is the day before the first, here the leap day of 2024.
    EXPECT_EQ(Date::fromMdy(3, 0, 2024), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(Date::fromMdy(1, 32, 2023), Date::fromYmd(2023, 2, 1));
    // Month 25 is two whole years and one month on, so January 2022.
    EXPECT_EQ(Date::fromMdy(25, 1, 2020), Date::fromYmd(2022, 1, 1));
    Date none;
    EXPECT_EQ(none.year(), 0);
    EXPECT_FALSE(none);
}

TEST(Date, AgeAndClock)
{
    // The day before the birthday still counts the lower age.
    EXPECT_EQ(age(Date::fromYmd(1990, 6, 15), Date::fromYmd(2026, 6, 14)), 35);
    EXPECT_EQ(age(Date::fromYmd(1990, 6, 15), Date::fromYmd(2026, 6, 15)), 36);
    FixedClock clock(Date::fromYmd(2026, 12, 16), Time::fromHms(23, 59, 59, 50));
    EXPECT_EQ(clock.today(), Date::fromYmd(2026, 12, 16));
    EXPECT_EQ(clock.clock(), Time::fromHms(23, 59, 59, 50));
    // One second from 23:59:59.50 passes midnight, so the date must move along with the time.
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(clock.today(), Date::fromYmd(2026, 12, 17));
    // Midnight has the value 1, not 0.
    EXPECT_EQ(Time::fromHms(0, 0).value(), 1);
    Time t = Time::fromHms(13, 45, 30, 7);
    EXPECT_EQ(t.hours() * 10000 + t.minutes() * 100 + t.seconds(), 134530);
    EXPECT_EQ(t.hundredths(), 7);
}
