// The year company the federal return tests read: the quarter company (tests/support/QuarterCompany.h)
// carried on through the same windows and steps to the end of 2025, so that every quarter and the year
// have posted and paid pay. Made once per test run from a copy of the quarter company and copied per test.
// Tests find its rows by what they are (the names below and the quarter company's), and check figures
// against sums they make themselves over the posted rows.
//
// What it holds, beyond the quarter company's first quarter (clerk DEM; the clock stands on each pay day
// while it is paid):
// - the same four employees, states, locality PDX and set-up; no one hired or let go;
// - thirty-nine more pay days, every Friday from 4 April to 26 December 2025, each a batch ("Pay 4/04/25")
//   of every timesheet due that day (the weekly employees' each week, the bi-weekly one's every other week,
//   on from the quarter's rhythm: 11 April, 25 April, ...), entered in the payroll processing window,
//   posted from it and paid the same day by a check run on paper checks (period end and check date both the
//   pay day). The first check run of each month is posted to the month's fiscal period and makes it the
//   current one, as the quarter company's February and March runs do;
// - the quarter company's one void (check 5005 of 10 January and its reversal, in the batch of 17 January)
//   and no other.
// So over the year: the salaried weekly employee's Social Security wages stop at the base in the first
// quarter and he pays none after it, and his Medicare runs on with the additional 0.9%; every employee's
// FUTA wages stop at the FUTA base in the first quarter, and California's unemployment base of the
// California hourly employee there too; Oregon's unemployment base (54,300.00) is crossed by the
// bi-weekly employee in PDX in the third quarter and by the Oregon hourly employee in the fourth. Every
// quarter has each employee's state tax, the California employees' disability and the PDX employee's
// city tax.
// Pay days per quarter: 13 each; checks per quarter: the weekly employees' 13 each, the bi-weekly one's 7,
// 6, 7 and 6. Paid transactions (PRTR:Paid 1) per employee: 52, 52, 26, and 53 for the Oregon hourly one
// (his 52 checks and the reversal).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/QuarterCompany.h"

namespace tespr::testing::year {

using namespace quarter;   // the employees, states, clerk, void and bases are the quarter company's

// The year: 2025, fifty-two weekly pay days from 3 January to 26 December, thirteen in each quarter.
inline constexpr int payDaysOfYear = 52;
inline constexpr int payDaysPerQuarter = 13;
inline constexpr int lastPayMonth = 12, lastPayDay = 26;

// Oregon's unemployment wage base, in cents, and the quarters its two employees cross it in.
inline constexpr long long secondStateUnemploymentBaseCents = 54300'00;
inline constexpr int biweeklyCrossesSecondStateBaseIn = 3, hourlyOregonCrossesSecondStateBaseIn = 4;

// Paid transactions (PRTR:Paid 1) of the year per employee, the void's reversal counted.
inline constexpr int paidWeekly = 52, paidBiweekly = 26, paidOfVoidedEmployee = 53;
// The bi-weekly employee's checks in quarters 1 to 4.
inline constexpr int biweeklyChecksOfQuarter[4] = {7, 6, 7, 6};

// A fresh copy of the year company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfYearCompany();

// Makes the year company in `folder` (which must not hold one yet) from a copy of the quarter company; 0,
// or 1 with what went wrong on `err`.
int makeYearCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the year company of this build is kept in.
std::filesystem::path yearCompanyFolder();

} // namespace tespr::testing::year
