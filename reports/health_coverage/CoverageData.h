// What the health-coverage windows and forms share: the figures one reporting window hands to the
// coverage detail window and to the form prints (a value of that window, never process-wide), the
// encodings of the offer and safe-harbor codes, the code lists the windows offer, and the texts the forms
// build from names and addresses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Schema.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Str.h"

namespace tespr {

class Session;
struct PREMP;

// One row of the reporting window's employee list.
struct CoverageEmployeeRow {
    Byte mark = 0;                  // 1 tagged
    int icon = 1;                   // 1 unchecked box, 2 checked box
    std::int32_t employeeId = 0;
    std::string fullName;           // PRE:FullName, cut to 40
    std::string last, first, middle;
    Byte status = 1;                // PRE:Status
    bool terminated = false;        // a termination date
};

// One covered individual of the highlighted employee: the employee first, then the dependants.
struct CoveredIndividualRow {
    std::string NAME;               // first name, a blank, last name (40)
    std::string SSN;                // as shown (11)
    Date BIRTHDATE;
    Str<1> AllYear;                 // "X" = all 12 months
    std::array<Str<1>, 12> months;  // "X" = covered that month, January first
    std::uint32_t RecordID = 0;     // PRE:EmployeeID for the employee's row, PREP:RECORDID for a dependant
    bool employee = false;
};

// The figures of one reporting window: what it hands to the detail window and the prints, by reference.
struct CoverageModule {
    std::vector<CoverageEmployeeRow> CoverageEmployeeQueue;
    std::uint16_t REPORTYEAR = 0;
    Byte MASKSSN = 0;
    std::vector<CoveredIndividualRow> CoveredIndividualsQueue;
    std::size_t coveredRow = 0;     // the row the detail window edits
    Str<50> COVEREDINDIVIDUAL;
    Str<25> COVERAGEDESCRIPTION;
    Byte CoverageAccepted = 0;
    // Set by the prints.
    std::uint32_t NUMBEROFFORMS = 0;
    Str<60> EMPLOYEEFULLNAME;
};

// The reporting year a window opens on: the forms of a year are filed in the first months of the next,
// so until the end of September it is the year before today's, from October on today's.
std::uint16_t defaultReportYear(Date today);

// The two choices of line 14 (series 1) or line 16 (series 2): the all-year choice as the drop list shows
// it ("None all year", "Different by month", "1A all year", or blank) and the twelve month codes.
struct SeriesChoice {
    Str<20> all;
    std::array<Str<2>, 12> months;
};
SeriesChoice LoadCoverageCodes(std::string_view stored);
// The stored 30 characters: a code alone for a whole-year code, else "No", "Di" or "--" and the months.
std::string SaveCoverageCodes(const SeriesChoice& c);

// The lists of the drop lists; `series` 1 is line 14, 2 line 16. The first entry is blank.
std::vector<std::string> allYearChoices(int series);
std::vector<std::string> monthCodes(int series);
// The origins of the policy (line 8 of Form 1095-B): code and text, after a blank row.
const std::vector<std::pair<std::string, std::string>>& policyOrigins();
// The coverage drop list of the detail window.
inline constexpr const char* noCoverage = "No coverage";
inline constexpr const char* coveredAllYear = "Covered all 12 months";
inline constexpr const char* coveredPartYear = "Covered part of year";
// The drop-list text for stored months ("X" alone, blanks, or a blank and twelve marks).
std::string coverageDescription(std::string_view months);

// Texts the windows and forms build the same way.
std::string streetLine(std::string_view address1, std::string_view address2);
std::string countryZip(std::string_view country, std::string_view zip);
// ###-##-####, or "XXX-XX-" and the last four digits when masked.
std::string ssnText(long long ssn, bool mask);
// First, middle (with a period after an initial), last, then ", " and the suffix.
std::string formEmployeeName(const PREMP& e);

// The row of a base company record (the employer's transmittal figures) and of the first provider.
inline constexpr std::uint32_t baseRecordId = 1;
// Whether PRE:ProviderID names a provider (0 and 1, the base record, do not).
inline bool namesProvider(std::uint32_t id) { return id > baseRecordId; }

} // namespace tespr

namespace tespr {

// The windows and prints of the folder.
void BrowsePRInsure(Session& s);
void UpdatePRInsure(Session& s);
void UpdatePRALE(Session& s);
// From the employee form: the months and the name arrive in REPORTFILTER, the answer goes back there.
void UpdateHealthCoverageDetail(Session& s);
// From the reporting window: the name, the description and the current covered row are the window's.
void UpdateHealthCoverageDetail(Session& s, CoverageModule& m);
void UpdateHealthCoverageReporting(Session& s);
void PrintCoverageC(Session& s, CoverageModule& m);
void PrintCoverageB(Session& s, CoverageModule& m);
void TransmitHealthCoverage(Session& s);

// Stores the PRINSURE buffer: the employer's transmittal row (record 1) is added the first time it is
// saved, as "Base Company Record"; false (the clerk told) when the write failed.
bool savePrinsure(Session& s);

// The tags the reporting window keeps between openings: LIMLIST rows "Health", 1, "Tag", one per employee.
inline constexpr const char* tagOwner = "Health";
inline constexpr const char* tagKind = "Tag";
// The employees tagged at the last close, in the order of their names, each row tagged, for the year a
// window would open on today.
CoverageModule savedCoverageTags(Session& s);

class WindowManager;
// The right mouse button over an entry opens the entry-field menu; a click the menu took goes no further.
void coverageEntryMenu(WindowManager& w);

} // namespace tespr
