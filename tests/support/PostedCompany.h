// The posted company every test downstream of posting starts from: a company whose pay was entered,
// posted and paid by the real windows and the real posting service, made once per test run and copied
// per test. Tests find its rows by what they are (the names below), and check figures against sums they
// make themselves over the posted rows.
//
// What it holds (clerk DEM, dated as the test company's clock, 15 January 2025):
// - the demo company's set-up: states, codes, a union, California's tax table, federal values, the payroll
//   options (checking account 1010); the carpenter (California, union, hourly, a 401(k), union dues and a
//   Percent of Net deduction), the manager (Nevada, salaried) and the laborer (California, hourly), each
//   entered through the employee form;
// - batch 1, "Crew week": the three employees' timesheets through the timesheet form, the manager's one-time
//   401(k) catch-up, and the carpenter's handwritten check 1001 with a union dues line; batch 2, "Crew next
//   week": the carpenter's next week. Each batch is posted from the payroll processing window;
// - the first check run, of batch 1, dated 15 January 2025 on account 1010: the manager and the laborer on
//   paper checks, the carpenter by direct deposit (a voucher); the second, of batch 2, dated 22 January
//   2025: the carpenter's second voucher. Both printed and posted through the paycheck printing window,
//   which files each run's check and voucher PDFs on its ledger checks. The company numbers its vouchers as
//   checks (from 5001, without a prefix): tests know a voucher by its employee (see isVoucher in
//   PostedClerk.h), apart from the direct-deposit mark the posting keeps on the check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace tespr {
class Session;
}

namespace tespr::testing::posted {

inline constexpr std::uint16_t carpenter = 101;   // Rosa Alvarez
inline constexpr std::uint16_t manager = 102;     // Dana Whitfield
inline constexpr std::uint16_t laborer = 103;     // Omar Haddad
inline constexpr const char* clerkUser = "DEM";
inline constexpr const char* checkingAccount = "1010";
inline constexpr const char* handCheckNumber = "1001";
inline constexpr const char* weekBatch = "Crew week";
inline constexpr const char* nextWeekBatch = "Crew next week";
// The check runs' dates (the clock stands on each while it runs).
inline constexpr int firstRunYear = 2025, firstRunMonth = 1, firstRunDay = 15;
inline constexpr int secondRunDay = 22;

// A fresh copy of the posted company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfPostedCompany();

// Makes the posted company in `folder` (which must not hold one yet); 0, or 1 with what went wrong on `err`.
int makePostedCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the posted company of this build is kept in.
std::filesystem::path postedCompanyFolder();

} // namespace tespr::testing::posted
