// The figures of Form DC-1: the quarter's checks by the fiscal period they were paid in, per employee and
// month, and the contribution. Internal to reports/railroad.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/railroad/CT1Figures.h"

namespace tespr {

struct SYSTEMS;

struct DC1Employee {
    long id = 0;
    std::string name;   // "Last, First M."; blank without an employee record
    std::string sort;   // last, first and middle name, upper case, 20 characters each
    std::array<RRAmount, 4> gross{}, subject{};   // months 1 to 3 and the quarter
};

struct DC1Figures {
    std::vector<DC1Employee> employees;   // in listing order
    RRAmount columnC;                     // compensation subject to contribution
    Dec<5, 2> columnD;                    // the contribution rate, percent
    RRAmount columnE;                     // the contribution due
    std::array<RRAmount, 4> grossTotal{}, subjectTotal{};
};

// The quarter's figures (fiscal periods whose end date is in `year`, of quarter `quarter`, not one day long).
DC1Figures DC1QuarterFigures(Session& s, int quarter, int year);
// "Last, First M." of the listing.
std::string dc1Name(const std::string& last, const std::string& first, const std::string& middle);
// The three address lines under the company name.
std::array<std::string, 3> dc1Address(const std::string& line1, const std::string& line2, const std::string& city,
                                      const std::string& state, const std::string& zip);
// The same of the company's record.
std::array<std::string, 3> dc1Address(const SYSTEMS& company);

} // namespace tespr
