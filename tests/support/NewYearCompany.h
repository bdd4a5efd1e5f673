// The new-year company the W-2, 941 and quarter-end tests read for pay that crosses the year: the year
// company (tests/support/YearCompany.h) with the week ending Saturday 27 December 2025 paid on Friday
// 2 January 2026, and one of its two checks voided in January. Made once per test run from a copy of the
// year company and copied per test. Tests find its rows by what they are (the names below and the year
// company's), and check figures against sums they make themselves over the posted rows.
//
// What it holds, beyond the year company (clerk DEM; the clock stands on each day while it works):
// - the ledger's fiscal periods 13 to 15, January to March 2026 (the first quarter of 2026), as the ledger
//   keeps them;
// - on 2 January 2026, batch "Late 12/27/25": the California hourly and the California salaried employees'
//   timesheets for the week ending 27 December 2025, entered in the payroll processing window, posted from
//   it and paid the same day by a check run on paper checks posted to fiscal period 13 (January 2026);
// - on 9 January 2026, batch "Void 1/09/26": the void of the salaried employee's check of 2 January.
// So 2026 holds the hourly employee's check (his FUTA and Social Security bases start again: the check
// pays FUTA wages though his 2025 wages passed the FUTA base) and the salaried employee's check with its
// reversal, which add nothing; 2025's figures are the year company's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/YearCompany.h"

namespace tespr::testing::newyear {

using namespace year;   // the year company's employees, states, clerk, void and bases

inline constexpr int newYear = 2026;
inline constexpr int periodEndMonth = 12, periodEndDay = 27;   // of 2025
inline constexpr int payMonth = 1, payDay = 2, voidDay = 9;    // of 2026
inline constexpr std::uint16_t keptEmployee = hourlyCalifornia;      // paid in 2026
inline constexpr std::uint16_t voidedInJanuary = salariedCalifornia; // paid in 2026 and voided there
inline constexpr int januaryPeriod = 13;

// A fresh copy of the new-year company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfNewYearCompany();

// Makes the new-year company in `folder` (which must not hold one yet) from a copy of the year company; 0,
// or 1 with what went wrong on `err`.
int makeNewYearCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the new-year company of this build is kept in.
std::filesystem::path newYearCompanyFolder();

} // namespace tespr::testing::newyear
