// The quarter company the quarter-end, state wage file, federal return and W-2 tests read: a first quarter
// of pay entered, posted and paid by the real windows and the real posting service, made once per test run
// and copied per test. Tests find its rows by what they are (the names below), and check figures against
// sums they make themselves over the posted rows.
//
// What it holds (clerk DEM; the clock stands on each pay day while it is paid):
// - a fresh demo company's set-up: the states, the clerk, California's tax table, the payroll options
//   (checking account 1010), the ledger's fiscal periods of 2025, the federal values of 2025 (Social
//   Security 6.2% to 176,100.00, Medicare 1.45% and 0.9% more over 200,000.00, FUTA 0.6% to 7,000.00);
// - two states that withhold and charge the employer unemployment, set in the state form: California (its
//   table, 3.4% to 7,000.00, and the employee's disability at 1.2% of all wages) and Oregon (a table typed
//   in through the state form, 2.4% to 54,300.00); the locality PDX of Oregon (a city income tax of 1% of
//   gross pay);
// - four employees added through the employee form: in California the hourly weekly one (23.50 an hour)
//   and the salaried weekly one (884,000.00 a year, 17,000.00 a week); in Oregon the salaried bi-weekly one
//   in PDX (78,000.00 a year, 3,000.00 a period) and the hourly weekly one (30.00 an hour);
// - thirteen pay days, every Friday from 3 January to 28 March 2025: on each, a batch ("Pay 1/03/25")
//   holding every timesheet due that day (the weekly employees' each week, the bi-weekly one's every other
//   week from 3 January), the hourly ones 40 hours Monday to Friday on the Single Day tab and the salaried
//   ones the period's share on the Salary tab, entered in the payroll processing window, posted from it,
//   and paid the same day by a check run of the paycheck printing window on paper checks from 5001 on
//   (period end and check date both the pay day). The first check run of February and of March is posted
//   to the month's fiscal period and makes it the current one; the batch of that pay day was posted
//   before, in the month before's period (PRTR:FPPosted 1 and 2, PRTR:FPPaid 2 and 3);
// - the void, in the batch of 17 January: the Oregon hourly employee's check of 10 January, check and
//   timesheets, through the voided check form; the reversal keeps the check's number, check date, period
//   end and batch, and the pair name each other in PRTR:Voided.
// So, inside the quarter: the salaried weekly employee's pay crosses the Social Security base on his
// eleventh check (6,100.00 of its 17,000.00) and the additional Medicare threshold on his twelfth; the
// California hourly employee's crosses the FUTA and California's unemployment base on his eighth (420.00
// of 940.00); the Oregon hourly employee's crosses the FUTA base on his seventh pay day, a week later than
// it would without the void.
// Paid transactions (PRTR:Paid 1) per employee: 13, 13, 7, and 14 for the Oregon hourly one (his 13
// checks and the reversal).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace tespr::testing::quarter {

inline constexpr std::uint16_t hourlyCalifornia = 201;   // Lena Ortiz, weekly
inline constexpr std::uint16_t salariedCalifornia = 202;  // Victor Hale, weekly
inline constexpr std::uint16_t salariedOregon = 203;      // Grace Lindqvist, bi-weekly, in PDX
inline constexpr std::uint16_t hourlyOregon = 204;        // Marcus Bell, weekly
inline constexpr std::uint16_t weeklyEmployees[] = {hourlyCalifornia, salariedCalifornia, hourlyOregon};
inline constexpr std::uint16_t biweeklyEmployee = salariedOregon;
inline constexpr std::uint16_t socialSecurityCrosser = salariedCalifornia;
inline constexpr std::uint16_t futaCrosser = hourlyCalifornia;
inline constexpr std::uint16_t localityEmployee = salariedOregon;

inline constexpr const char* clerkUser = "DEM";
inline constexpr const char* checkingAccount = "1010";
inline constexpr const char* firstState = "CA";
inline constexpr const char* secondState = "OR";
inline constexpr const char* locality = "PDX";

// The quarter: 2025's first; thirteen weekly pay days from the first, the bi-weekly ones every other.
inline constexpr int year = 2025, quarterOfYear = 1;
inline constexpr int firstPayMonth = 1, firstPayDay = 3;
inline constexpr int payDays = 13;

// The void: the Oregon hourly employee's check of his second pay day, voided in the batch of the third.
inline constexpr std::uint16_t voidedEmployee = hourlyOregon;
inline constexpr const char* voidedCheckNumber = "5005";
inline constexpr int voidedPayMonth = 1, voidedPayDay = 10;

// The wage bases of the year, as the company's federal values and state forms hold them, in cents (as the
// company's database keeps money).
inline constexpr long long socialSecurityBaseCents = 176100'00, medicareThresholdCents = 200000'00;
inline constexpr long long futaBaseCents = 7000'00, firstStateUnemploymentBaseCents = 7000'00;

// A fresh copy of the quarter company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfQuarterCompany();

// Makes the quarter company in `folder` (which must not hold one yet); 0, or 1 with what went wrong on `err`.
int makeQuarterCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the quarter company of this build is kept in.
std::filesystem::path quarterCompanyFolder();

} // namespace tespr::testing::quarter
