// The EEO company the employment-utilization and EEO-1 tests read: the job company (JobCompany.h) carried on
// by the real windows and the real posting service with a crew of every race or ethnicity and sex, made
// once per test run and copied per test. Tests check figures against counts they make themselves with SQL
// over the posted rows and the employee records.
//
// What it holds beyond the job company (clerk DEM):
// - through the employee form's Personal tab: sex, ethnicity, veteran mark, EEO-1 job category,
//   classification and SSN (600-12-0 and the employee's number) of the job company's crew: the carpenter (101) Female, Hispanic, veteran, Craft Worker,
//   "Journeyman Carp"; the laborer (103) Male, White, Laborer or Helper, "Laborer"; the apprentice (106)
//   Male, American Indian, Craft Worker, "Apprentice Carp";
// - eight hourly employees hired through the employee form (107 to 114, in California, 22.00 an hour) with
//   their crafts, fringe tables and codes on the Rates tab and their EEO data and SSN on the Personal tab (see
//   kCrew below): every ethnic code, both sexes, one with no sex (112) and one with no ethnicity (113), the
//   classifications of the CC-257 rows (journey worker, apprentice, trainee, none), a veteran;
// - batch "EEO week 2/15/25" (period end Saturday 15 February 2025): the eight new employees' timesheets by
//   day through the timesheet form, on CIVIC and LAKEPS, some with overtime; posted and paid by a check run
//   on Wednesday 19 February 2025.
// So February 2025 (lines dated 1 to 28 February) holds the crew of the job company's last two weeks and
// the eight new employees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/JobCompany.h"

namespace tespr::testing::eeo {

using jobs::apprentice;
using jobs::carpenter;
using jobs::clerkUser;
using jobs::laborer;

// The employees hired here, with what the employee form stores for them.
struct CrewMember {
    std::uint16_t id;
    const char* first;
    const char* last;
    const char* craft;          // PRE:CERTIFIED
    const char* table;          // fringe table
    const char* compCode;       // PRE:WCOMP
    const char* sex;            // blank: not set
    const char* ethnicity;      // the form's text; blank: not set
    const char* category;       // the form's text of the EEO-1 job category
    const char* classification;
    bool veteran;
};
inline constexpr CrewMember kCrew[] = {
    {107, "Tanya", "Brooks", "LABR", "2", "5606", "Female", "Black or African American", "Laborer or Helper",
     "Trainee Laborer", false},
    {108, "Kenji", "Sato", "CARP", "1", "5403", "Male", "Asian", "Craft Worker", "Journeyman Carp", true},
    {109, "Leilani", "Kahale", "LABR", "2", "5606", "Female", "Native Hawaiian or Other Pacific Islander",
     "First/Mid-Level Official or Manager", "Trainee Foreman", false},
    {110, "Marcus", "Reyes-Lee", "CARP", "1", "5403", "Male", "Two or More Races",
     "Executive/Senior Level Official or Manager", "Journeyman Lead", false},
    {111, "Hannah", "Olsen", "CARPAP", "3", "5403", "Female", "White", "Administrative Support Worker",
     "Apprentice 2nd", false},
    {112, "Jordan", "Vega", "LABR", "2", "5606", "", "Hispanic or Latino", "Laborer or Helper", "Laborer", false},
    {113, "Sam", "Novak", "LABR", "2", "5606", "Male", "", "Operative", "Trainee", false},
    {114, "Ruth", "Ames", "CARP", "1", "5403", "Female", "Other", "Service Worker", "Journeyman", false},
};
inline constexpr std::uint16_t noSexEmployee = 112, noEthnicityEmployee = 113;

inline constexpr const char* eeoBatch = "EEO week 2/15/25";
inline constexpr int year = 2025, month = 2, periodEndDay = 15, payDay = 19;

// A fresh copy of the EEO company in a folder of its own, for one test.
std::filesystem::path copyOfEeoCompany();
int makeEeoCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
std::filesystem::path eeoCompanyFolder();

} // namespace tespr::testing::eeo
