// The session's clock. Everything that asks for today or now asks this, so tests run on a fixed date and
// advance time themselves (timers included).
#pragma once

#include <chrono>
#include <memory>

#include "platform/runtime/Date.h"

namespace tespr {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // The runtime's TODAY() and CLOCK(), in local time.
    Date today() const;
    Time clock() const;
    // Whether today() and clock() read the machine's time zone (a fixed clock reads its time as it is).
    virtual bool usesLocalZone() const { return true; }
};

class SystemClock : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until told to move; local time is taken as UTC.
class FixedClock : public Clock {
public:
    explicit FixedClock(Date day, Time time = Time::fromHms(9, 0));
    std::chrono::system_clock::time_point now() const override { return now_; }
    void set(Date day, Time time = Time::fromHms(9, 0));
    void advance(std::chrono::milliseconds by) { now_ += by; }
    bool usesLocalZone() const override { return false; }

private:
    std::chrono::system_clock::time_point now_;
};

} // namespace tespr
