// The figures of Form BA-3, the annual report of creditable compensation: per employee with year figures,
// the paid checks' gross by month, the capped RUIA and RRA amounts, the service months and the daily pay
// rate. Internal to reports/railroad.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/railroad/CT1Figures.h"

namespace tespr {

struct PRLIMITS;

struct BA3Employee {
    long id = 0;
    RRAmount a8, b8, a11, b11, c11, d11;
    Dec<7, 2> rate12;
    std::array<std::uint8_t, 12> service{};   // item 9: 1 for a month of service
    int serviceMonths = 0;                    // item 10
    std::array<RRAmount, 12> month{};         // the paid checks' gross by check month
    RRAmount ytdGross;
};

struct BA3Figures {
    std::vector<BA3Employee> employees;   // in the order of the employee name key
    RRAmount total8a, total8b, total11a, total11b, total11c, total11d;
};

// The year's figures of the definition (year, monthly limits, daily pay rate limit) and the company's limits.
BA3Figures BA3YearFigures(Session& s, const PRLIMITS& d);
// An employee's monthly gross capped month by month; a limit of 0 caps nothing.
Decimal monthlyCapped(const std::array<RRAmount, 12>& months, const Decimal& limit);

} // namespace tespr
