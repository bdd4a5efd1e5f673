// The W-2 company the W-2, W-3 and electronic W-2 file tests read: the year company
// (tests/support/YearCompany.h) with what a year-end filing must show added through the same windows and
// posting, kept cheap: two states, two employees, five deductions and one pay day more. Made once per test
// run from a copy of the year company and copied per test. Tests find its rows by what they are (the names
// below and the year company's), and check figures against sums they make themselves over the year records.
//
// What it holds, beyond the year company (clerk DEM):
// - Maryland and Oklahoma added in the state form, each withholding by a one-bracket table ("Single",
//   4.75% from 0) with its tax identification number; the year company's California and Oregon keep
//   theirs (Oregon's employees are the year company's);
// - six deductions made in the deduction form: 401(k) Plan (box 12 code D, exempt from federal income
//   tax), Roth 401(k) (code AA, taxed), HSA (code W), Health Coverage (code DD) and Dependent Care (no
//   code), the last three Section 125 deductions exempt from federal income tax, Social Security and
//   Medicare; and Union Dues (no code, taxed);
// - two employees hired through the employee form on 1 December 2025: in Maryland the hourly weekly one
//   (Nora Quinn, 28.00 an hour) with the 401(k) (150.00), the Roth (60.00), the HSA (40.00) and the
//   dependent care (100.00) from her first pay day and the health coverage (75.00) from her second; in
//   Oklahoma the salaried weekly one (Eli Carter, 52,000.00 a year) with the 401(k) (80.00) and union
//   dues (25.00);
// - two pay days more, Tuesday 30 and Wednesday 31 December 2025 (batches "Pay 12/30/25" and
//   "Pay 12/31/25"): the two new employees' timesheets entered, posted and paid by a check run on paper
//   checks, as the year company's pay days are;
// - typed between the two pay days on the year records through the employee form's Federal tab (the
//   prior-figures editor and the W-2 view), as a clerk enters what the pay does not post: for Nora Quinn
//   box 12 C (group-term life, 45.00) in the slot her deductions' codes leave free, so that she ends with
//   five box-12 codes (AA, C, D, DD, W), and box 10 (dependent care, 100.00); for Eli Carter Social
//   Security tips of 1,250.00 in the fourth quarter (added to his Social Security and Medicare wages) and
//   allocated tips (box 8) of 300.00.
// The year company's employee over the Social Security base (Victor Hale) and its void stay as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/YearCompany.h"

namespace tespr::testing::w2co {

using namespace year;   // the year company's employees, states, clerk, void and bases

inline constexpr std::uint16_t marylandHourly = 301;   // Nora Quinn, five box-12 codes, box 10
inline constexpr std::uint16_t oklahomaSalaried = 302; // Eli Carter, tips and allocated tips
inline constexpr const char* maryland = "MD";
inline constexpr const char* oklahoma = "OK";

// The deductions, by number, with the box-12 code each carries.
inline constexpr std::uint16_t plan401k = 21, roth401k = 22, hsa = 23, dependentCare = 24, unionDues = 25,
                                 healthCoverage = 26;

// The pay days added: 30 and 31 December 2025.
inline constexpr int lastMonth = 12, lastDay = 31;
inline constexpr int payDaysAdded = 2;

// What was typed on the year records, in cents.
inline constexpr long long groupTermLifeCents = 45'00;
inline constexpr long long dependentCareCents = 100'00;
inline constexpr long long socialSecurityTipsCents = 1250'00, allocatedTipsCents = 300'00;

// A fresh copy of the W-2 company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfW2Company();

// Makes the W-2 company in `folder` (which must not hold one yet) from a copy of the year company; 0, or 1
// with what went wrong on `err`.
int makeW2Company(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the W-2 company of this build is kept in.
std::filesystem::path w2CompanyFolder();

} // namespace tespr::testing::w2co
