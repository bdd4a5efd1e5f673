// The job company the certified payroll, union, workers' compensation and liability tests read: the posted
// company (PostedCompany.h) carried on by the real windows and the real posting service with two
// prevailing-wage jobs, three crafts, two unions and two more weeks of job time, made once per test run and
// copied per test. Tests find its rows by what they are (the names below), and check figures against sums
// they make themselves over the posted rows.
//
// What it holds beyond the posted company (clerk DEM; the clock stands on each pay day while it is paid):
// - the crafts LABR (Laborer) and CARPAP (Carpenter Apprentice, the apprentice craft) beside CARP, through the
//   craft form; the workers' compensation code 5606 (Laborer) beside 5403, through its list;
// - the fringes 3 "Vacation" and 4 "Apprentice Training" beside 1 "Health & Welfare" and 2 "Pension", through
//   the fringe form; the union Local 300 Laborers with its fringe table 2 "Laborer" (Health & Welfare 3.90 an
//   hour worked, paid to the plan; Vacation 1.50 an hour paid, paid to the employee in cash), and under the
//   union Local 7 Carpenters the fringe table 3 "Carpenter Apprentice" (Health & Welfare 4.25 an hour worked,
//   Apprentice Training 0.60 an hour paid) beside its table 1 "Journeyman", through the union forms;
// - the jobs (the job-cost module keeps them; payroll has no window for them, so they are written to its
//   files): CIVIC "Civic Center Annex" in Fresno, California, and LAKEPS "Lake Mead Pump Station" near
//   Boulder City, Nevada (taxed, insured and unemployment-reported in Nevada; the company subcontracts to
//   Desert Prime Builders), both certified with their Project IDs, contract and wage decision numbers,
//   submitter, governing authority (CIVIC's with a mailing address) and remarks; fringes to plans on CIVIC,
//   in cash on LAKEPS; the cost code 3000000000L "Site labour" (no craft of its own) on CIVIC and
//   2000000000L "Pump house labour" on LAKEPS; prevailing wages by craft with their fringe tables: CIVIC
//   LABR 31.25 / 46.88 (table 2) and CARPAP 26.00 / 39.00 (table 3) beside its CARP 46.50 / 69.75; LAKEPS
//   CARP 44.00 / 66.00 (table 1), LABR 29.50 / 44.25 (table 2), CARPAP 25.00 / 37.50 (table 3); two
//   statement exceptions on CIVIC;
// - the carpenter given the craft CARP, the laborer LABR with fringe table 2 and code 5606, through the
//   employee form; the apprentice (106, Eli Navarro, Fresno, hourly 22.00, weekly) hired through it with
//   CARPAP, table 3 and code 5403;
// - batch "Jobs week 2/01/25" (period end Saturday 1 February 2025, the week that crosses the month's end),
//   timesheets by day through the timesheet form's Single Day tab: the carpenter 8 hours Monday to Friday on
//   CIVIC (2 overtime on Friday 31 January) and 4 overtime hours on Saturday 1 February on LAKEPS; the
//   laborer 8 hours Monday to Wednesday on CIVIC and Thursday and Friday on LAKEPS; the apprentice 8 hours
//   Monday to Friday on LAKEPS; posted and paid by a check run on Wednesday 5 February 2025 (posted to
//   fiscal period 2, made the current one);
// - batch "Jobs week 2/08/25" (period end 8 February 2025): everyone on LAKEPS (CIVIC has no work that
//   week): the carpenter and the apprentice 8 hours Monday to Friday (the apprentice 1 overtime hour on
//   Tuesday), the laborer 8 hours Monday to Thursday; and the void of the laborer's check of 5 February
//   (check and timesheets, through the voided check form); posted and paid on Wednesday 12 February 2025.
//   The reversal keeps the voided check's number, check date and period end; the pair name each other in
//   PRTR:Voided.
// So the certified jobs' weeks (pay-period ends): CIVIC worked on 18 and 25 January (the posted company's
// carpenter) and 1 February, none on 8 February; LAKEPS worked on 1 and 8 February, none before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/PostedCompany.h"

namespace tespr::testing::jobs {

using posted::carpenter;                                  // CARP, table 1 (Journeyman), code 5403
using posted::checkingAccount;
using posted::clerkUser;
using posted::laborer;                                    // LABR, table 2 (Laborer), code 5606
using posted::manager;                                    // salaried, on no job
inline constexpr std::uint16_t apprentice = 106;          // Eli Navarro: CARPAP, table 3, code 5403

inline constexpr const char* californiaJob = "CIVIC";
inline constexpr const char* nevadaJob = "LAKEPS";
inline constexpr const char* californiaProjectId = "CA-DIR-2025-0113";
inline constexpr const char* nevadaProjectId = "NV-PW-4471";

inline constexpr const char* carpenterCraft = "CARP";
inline constexpr const char* laborerCraft = "LABR";
inline constexpr const char* apprenticeCraft = "CARPAP";

inline constexpr std::uint16_t carpentersUnion = 7, laborersUnion = 300;
inline constexpr std::uint16_t journeymanTable = 1, laborerTable = 2, apprenticeTable = 3;
inline constexpr std::uint8_t healthWelfareFringe = 1, pensionFringe = 2, vacationFringe = 3, trainingFringe = 4;
inline constexpr const char* laborerCompCode = "5606";
inline constexpr const char* carpenterCompCode = "5403";

// The weeks of job time this company adds (pay-period ends), their batches and pay days.
inline constexpr int year = 2025;
inline constexpr const char* monthEndBatch = "Jobs week 2/01/25";
inline constexpr int monthEndWeekMonth = 2, monthEndWeekDay = 1, monthEndPayDay = 5;
inline constexpr const char* lastBatch = "Jobs week 2/08/25";
inline constexpr int lastWeekMonth = 2, lastWeekDay = 8, lastPayDay = 12;
// The week CIVIC has no work (LAKEPS has none before the month's end week).
inline constexpr int noWorkWeekMonth = lastWeekMonth, noWorkWeekDay = lastWeekDay;
inline constexpr const char* noWorkJob = californiaJob;

// The void: the laborer's check of 5 February, voided in the last batch.
inline constexpr std::uint16_t voidedEmployee = laborer;

// A fresh copy of the job company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfJobCompany();

// Makes the job company in `folder` (which must not hold one yet) from a copy of the posted company; 0, or 1
// with what went wrong on `err`.
int makeJobCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the job company of this build is kept in.
std::filesystem::path jobCompanyFolder();

} // namespace tespr::testing::jobs
