// The audit company the workers' compensation, liability and overtime audit tests read: the job company
// (JobCompany.h) carried on by the same clerk through the real windows and posting, so that posted pay
// spans fourteen months with jobs in two states, compensation and general-liability codes on the lines,
// overtime, salary and the job company's void. Made once per test run (the audit_company fixture) and
// copied per test; tests check figures against sums they make themselves with SQL over the posted rows.
//
// What it holds beyond the job company (clerk DEM; the clock stands on each pay day while it is paid):
// - the general-liability code 91580 "Carpentry" beside the demo's first one, through the code list;
//   compensation rates (PRSTWC) for NV 5403 (employer 4.10%, employee 0.50%), NV 5606 (5.80%) and CA 5606
//   (7.40%), and liability rates (PRSTLIAB) for both liability codes in CA and NV, through the state rate
//   forms; the carpenter and the apprentice carry liability code 91580, the laborer and the manager the
//   demo's, through the employee form;
// - the ledger's fiscal periods 13 "JAN26" and 14 "FEB26" (the ledger keeps them; payroll has no window for
//   them, so they are written to its file);
// - twelve more weeks, one a month from March 2025 to February 2026: period end the second Saturday of the
//   month, batch "Audit week M/DD/YY", paid by a check run on the Wednesday after, each month's run posted
//   to that month's fiscal period: the carpenter Monday to Wednesday on CIVIC (code 2000, 2 overtime hours
//   on Wednesday) and Thursday on LAKEPS (code 2000, 1 overtime hour), the laborer Monday and Tuesday on
//   CIVIC (code 3000) and Wednesday and Thursday on LAKEPS, the manager's salary.
// So posted pay runs from January 2025 (the posted company's weeks) to February 2026: fourteen months of
// line dates, CIVIC's lines in California, LAKEPS's in Nevada.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/runtime/Date.h"

#include "tests/support/JobCompany.h"

namespace tespr::testing::audit {

using namespace jobs;   // the employees, jobs, codes and the void are the job company's

inline constexpr const char* carpentryLiability = "91580";
inline constexpr int firstMonthYear = 2025, firstMonth = 3;   // the first of the twelve monthly weeks
inline constexpr int monthlyWeeks = 12;
inline constexpr int lastYear = 2026, lastMonth = 2;

// The period end of the monthly week of `year`/`month` (the month's second Saturday) and its pay day.
Date monthlyPeriodEnd(int year, int month);
Date monthlyPayDay(int year, int month);

std::filesystem::path copyOfAuditCompany();
int makeAuditCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
std::filesystem::path auditCompanyFolder();

} // namespace tespr::testing::audit
