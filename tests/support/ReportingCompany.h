// The reporting company every report test reads: the posted company (PostedCompany.h) carried on by the
// real windows and the real posting service to hold what the reports' rules need, made once per test run
// and copied per test. Tests find its rows by what they are (the names below), and check figures against
// sums they make themselves over the posted rows.
//
// What it holds beyond the posted company (clerk DEM, dated as the third check run, 29 January 2025):
// - a locality of Oregon, "PDX" (Portland, a city income tax of 1% of gross pay), entered through the state
//   form's Local Taxes list and the locality form;
// - the executive (PRE:Executive 1), a salaried employee in Oregon added through the employee form, given
//   the locality through the form's State/Local list and as his first default locality;
// - batch 3, "Crew third week": the executive's salary week (period ending 1 February 2025) through the
//   timesheet form, and the void of the carpenter's handwritten check 1001 through the voided check form
//   (both check and timesheets), posted from the payroll processing window: the posting reversed the check
//   with its lines, deductions (union dues), fringes and union rows, and marked both transactions, each
//   PRTR:Voided naming the other's TransID. The reversal keeps the original's check number, check date
//   (15 January), period end and batch (1); the posting of batch 3 gave it its posting period and journal;
// - the third check run, of batch 3, dated 29 January 2025 on account 1010: the executive's paper check
//   5005 of 5,000.00 gross (his yearly 130,000.00 over 26 periods), withholding 50.00 of local tax; Oregon
//   has no tax table on file, so he has no state withholding.
// Paid transactions (PRTR:Paid 1) per employee: the carpenter 4 (vouchers 5003 and 5004, check 1001 and its
// reversal), the manager 1, the laborer 1, the executive 1; fringes (PRTFRNG, PRUNTRAN) are the carpenter's.
// The session right EXECPR is the host's (userRights(s).EXECPR, 0 in a fresh session): a test gives it to
// see the executive's rows, or leaves it off to see them excluded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/PostedCompany.h"

namespace tespr::testing::reporting {

using posted::carpenter;
using posted::checkingAccount;
using posted::clerkUser;
using posted::laborer;
using posted::manager;

inline constexpr std::uint16_t executive = 105;   // Helen Okafor, Oregon
inline constexpr const char* executiveState = "OR";
inline constexpr const char* locality = "PDX";
inline constexpr const char* localityName = "Portland";
inline constexpr const char* thirdWeekBatch = "Crew third week";
inline constexpr std::uint16_t thirdWeekBatchId = 3;
// The void: the carpenter's handwritten check; the reversal carries the same check number.
inline constexpr std::uint16_t voidedEmployee = carpenter;
inline constexpr const char* voidedCheckNumber = posted::handCheckNumber;
inline constexpr const char* executiveCheckNumber = "5005";
inline constexpr int thirdRunYear = 2025, thirdRunMonth = 1, thirdRunDay = 29;

// A fresh copy of the reporting company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfReportingCompany();

// Makes the reporting company in `folder` (which must not hold one yet) from a copy of the posted company;
// 0, or 1 with what went wrong on `err`.
int makeReportingCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the reporting company of this build is kept in.
std::filesystem::path reportingCompanyFolder();

} // namespace tespr::testing::reporting
