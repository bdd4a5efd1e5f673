// The railroad company the CT-1, Form 945-A and Board form tests read: the posted company (PostedCompany.h)
// made a railroad payroll in the Payroll Setup Options window and carried on through the same windows:
// one earner hired above both tier bases, three monthly pay days entered, posted and paid by the check run,
// and his first check voided after both bases were passed. Made once per test run from a copy of the posted
// company and copied per test. Tests find its rows by what they are (the names below and the posted
// company's), and check figures against sums they make themselves over the posted rows.
//
// What it holds, beyond the posted company (clerk DEM; the clock stands on each pay day while it is paid):
// - the company's Federal Taxes tab: "Railroad Payroll" ticked, Tier II at 4.9% (employee) and 13.1%
//   (employer), each to a wage base of 130,200.00; Tier I is the Social Security rate and base (176,100.00);
// - the earner (Reuben Castellanos, Nevada, salaried 1,200,000.00 a year, paid monthly), hired through the
//   employee form: 100,000.00 a month, so his second check passes both bases and his third is above them;
// - his pay days, 31 January, 28 February and 31 March 2025, each a batch ("Rail 1/31/25", ...) of his
//   salary timesheet, entered in the payroll processing window, posted from it and paid the same day by a
//   check run on paper checks (February's and March's runs posted to their month's fiscal period);
// - on 31 March, the void of his January check (batch "Rail void 3/31/25"), which leaves his year's Tier I
//   wages at the base: the year's gross without the check (200,000.00) is still above it.
// The posted company's three employees keep their January pay (no Tier II: it was paid before the company
// was a railroad payroll).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "tests/support/PostedCompany.h"

namespace tespr::testing::railroad {

using posted::checkingAccount;
using posted::clerkUser;

inline constexpr std::uint16_t earner = 201;   // Reuben Castellanos
inline constexpr int year = 2025;
inline constexpr int payMonths = 3;            // January to March
// The company's tier bases and rates, as typed.
inline constexpr long long tier1BaseCents = 176100'00, tier2BaseCents = 130200'00;
inline constexpr const char* tier2EmployeeRate = "4.9";
inline constexpr const char* tier2EmployerRate = "13.1";
inline constexpr long long monthlyPayCents = 100000'00;

// A fresh copy of the railroad company in a folder of its own, for one test (the caller removes it, as a
// TestCompany on it does).
std::filesystem::path copyOfRailroadCompany();

// Makes the railroad company in `folder` (which must not hold one yet) from a copy of the posted company;
// 0, or 1 with what went wrong on `err`.
int makeRailroadCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folder the railroad company of this build is kept in.
std::filesystem::path railroadCompanyFolder();

} // namespace tespr::testing::railroad
