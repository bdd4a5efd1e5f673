// The close-year company the year's reconciliation reads: a fresh demo company's set-up carried through a
// whole calendar year of bi-weekly pay and into January of the next, by the real windows, the posting and
// the check run, so that every filing of the year has something of each kind to agree on. Made once per
// test run and copied per test; its railroad variant is made from a copy of it. Tests find its rows by what
// they are (the names below), and check figures against sums they make themselves over the posted rows.
//
// What it holds (clerk DEM; the clock stands on each pay day while it is paid):
// - the demo company's set-up (its states, codes, union, California's table and withholding, the 401(k)
//   Plan exempt from federal and state income tax with box-12 code D, the non-taxable "Per Diem" pay type,
//   the federal values of 2025), California charging the employer unemployment (3.4% to 7,000.00) and the
//   employee's disability (1.2%), Oregon withholding by a table typed in the state form and charging
//   unemployment (2.4% to 54,300.00); a Section 125 cafeteria plan exempt from federal income tax, Social
//   Security, Medicare, FUTA, state tax and state unemployment;
// - four employees hired through the employee form, all bi-weekly: the union carpenter in California
//   (hourly, on the demo's union, a 90.00 per diem each pay day, 150.00 of 401(k) and 100.00 of cafeteria
//   plan), the executive in California (salaried 520,000.00, 20,000.00 a period, 500.00 of 401(k) and
//   200.00 of cafeteria plan, so 19,800.00 of Social Security and Medicare wages a period: above the Social
//   Security base on her ninth pay day, above the additional Medicare threshold of 200,000.00 on her
//   eleventh, 23 May, the check later voided), the Oregon hourly employee (30.00 an hour) whose Monday and
//   Tuesday of the tenth pay day, 9 May, were worked in California (those lines' state California, their
//   unemployment state Oregon), and
//   the leaver (California, hourly) paid on the first twelve pay days, terminated in the employee form (his
//   termination date, the twelfth pay day), paid a last handwritten check (9001, 400.00 for 16 hours) in the
//   batch of the thirteenth, and made inactive after it;
// - twenty-seven pay days, every other Friday from 3 January 2025 to 2 January 2026, each a batch ("Pay
//   1/03/25") entered in the payroll processing window, posted from it and paid the same day by a check run
//   on paper checks (the first run of each month posted to that month's fiscal period; January 2026 is
//   period 13, written to the ledger's file as the new-year company's is);
// - two voids: the executive's check of 23 May (second quarter) voided in the batch of 18 July (third
//   quarter), and the carpenter's check of 19 December 2025 voided in the batch of 2 January 2026.
// The railroad variant: the company made a railroad payroll in the Payroll Setup Options window (Tier II
// 4.9% / 13.1% to 130,200.00) for 2027, a year no one else is paid in (its first quarter's fiscal periods,
// 16 to 18, written to the ledger's file), an earner in Nevada paid 100,000.00 at the end of January,
// February and March 2027 (above both tier bases on his second check), and his January check voided in
// March.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace tespr::testing::closeyear {

inline constexpr std::uint16_t carpenter = 401;   // Ines Moreau, union, per diem, 401(k), cafeteria plan
inline constexpr std::uint16_t executive = 402;   // Helen Strand, above both federal thresholds
inline constexpr std::uint16_t twoStates = 403;   // Tomas Berg, Oregon, one period partly in California
inline constexpr std::uint16_t leaver = 404;      // Paul Rios, terminated, paid last by a handwritten check
inline constexpr std::uint16_t employees[] = {carpenter, executive, twoStates, leaver};

inline constexpr const char* clerkUser = "DEM";
inline constexpr const char* checkingAccount = "1010";
inline constexpr const char* firstState = "CA";
inline constexpr const char* secondState = "OR";
inline constexpr std::uint16_t plan401k = 2, cafeteriaPlan = 4;

inline constexpr int year = 2025, nextYear = 2026;
inline constexpr int payDaysOfYear = 26, payDays = 27;   // the 27th is 2 January 2026
inline constexpr int twoStatesPayDay = 9;                 // 9 May 2025, counted from 0
inline constexpr int leaverPaidThrough = 11, leaverHandCheckPayDay = 12;
inline constexpr const char* leaverHandCheckNumber = "9001";
// The voids: the pay day of the check and the pay day of the batch that voids it, counted from 0.
inline constexpr int laterQuarterVoidOf = 10, laterQuarterVoidIn = 14;
inline constexpr int januaryVoidOf = 25, januaryVoidIn = 26;
inline constexpr int januaryPeriod = 13;

// The railroad variant's earner and figures.
inline constexpr std::uint16_t railroadEarner = 501;   // Reuben Okafor
inline constexpr int railroadYear = 2027, railroadJanuaryPeriod = 16;
inline constexpr long long tier1BaseCents = 176100'00, tier2BaseCents = 130200'00;
inline constexpr long long socialSecurityBaseCents = 176100'00, medicareThresholdCents = 200000'00;
inline constexpr long long futaBaseCents = 7000'00;

// Fresh copies, each in a folder of its own for one test (the caller removes it, as a TestCompany on it does).
std::filesystem::path copyOfCloseYearCompany();
std::filesystem::path copyOfCloseYearRailroad();

// Makes the company in `folder` (which must not hold one yet); 0, or 1 with what went wrong on `err`.
int makeCloseYearCompany(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
int makeCloseYearRailroad(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// The folders the companies of this build are kept in.
std::filesystem::path closeYearCompanyFolder();
std::filesystem::path closeYearRailroadFolder();

} // namespace tespr::testing::closeyear
