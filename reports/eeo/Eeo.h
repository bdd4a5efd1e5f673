// Employment-utilization and EEO reports: the "EEO" definitions as every procedure of the folder reads
// them, what the dispatcher hands to the reports (the listed codes), the figures the reports share, and the
// registration of the folder's procedures in the procedure table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class ExportTable;
class Session;
struct DefinitionFamily;
struct PREMP;

void registerEeoExports(ExportTable& table);

inline constexpr std::string_view kEeoFamily = "EEO";
const DefinitionFamily& eeoFamily();

// The PDF every report of the family writes, as users know it.
inline constexpr std::string_view kUtilizationPdf = "Utilitzation Report.pdf";

// The five column headings a definition may rename (PRLIM:FieldList, five of 20), in stored order.
enum class EeoHeading : int { Caucasian, AfricanAmerican, Hispanic, Asian, NativeAmerican };
// The headings as stored (blank when not renamed) and as printed (the default for a blank one).
std::array<std::string, 5> storedHeadings(const PRLIMITS& r);
std::array<std::string, 5> eeoHeadings(const PRLIMITS& r);
void packHeadings(PRLIMITS& r, const std::array<std::string, 5>& headings);

// The form fields kept inside wider fields of the row.
struct EeoPackedFields {
    std::string officialName, officialTitle, contactName, contactTitle, county, coveredArea, fundingAgency;
};
EeoPackedFields unpackEeoFields(const PRLIMITS& r);
// `eeo1`: the funding agency keeps out of PRLIM:CostCodeTo, which holds the Dun & Bradstreet number.
void packEeoFields(PRLIMITS& r, const EeoPackedFields& f, bool eeo1);

// What the dispatcher hands to the reports of one run (per session): the members of the List selections
// and the parameter lines (also in the report frame's LIMIT lines).
struct EeoRun {
    std::vector<std::string> jobs, certIds, wcIds;     // LFQ:JOBID, LFQ:CERTID, LFQ:WCID
    std::array<std::string, 14> lines{};
};
EeoRun& eeoRun(Session& s);

// ---- The classing of employees (shared by every report of the family) ----

enum class Sex { None, Male, Female };
// "Male" or "Female" exactly (case kept, trailing blanks aside); anything else is no sex.
Sex eeoSex(std::string_view stored);
// The utilization reports' ethnic columns; None for any other code (white, Pacific, Mixed, blank).
enum class Ethnic { None, AfricanAmerican, Hispanic, Asian, NativeAmerican };
Ethnic eeoEthnic(std::string_view stored);
// The craft class of the CC-257 from the class text (upper-cased, first 7 characters).
enum class CraftClass { None, Journey, Apprentice, Trainee };
CraftClass craftClass(std::string_view classText);
// The class text of the employee's field the definition names (PRLIM:QUARTER: 0 none, 1-15 UD1-UD15,
// 16 the classification), upper-cased and cut to 7.
std::string classText(const PREMP& e, int field);

// The exception note and text of employees lacking a sex or an ethnic group.
inline constexpr std::string_view kExceptionNote =
    "**  The following employees are missing either a Gender or Ethnicity designation.  This may skew the report.";
std::string exceptionText(Session& s, const std::vector<std::uint16_t>& employees);
// Why the EEO-1 report and its data file are refused to a clerk without the executive right.
inline constexpr std::string_view kEeo1NeedsExecutives =
    "The EEO-1 report counts every employee, executives included.  It cannot be printed or exported without the "
    "right to view executive payroll records.";

// The EEO-1 counts: fifteen columns (A to O) by twelve elements (1 1.1, 2-9, 10 TOTAL, 11 previous year,
// 12 1.2), as the form and the export number them.
struct Eeo1Counts {
    std::array<std::array<std::uint32_t, 13>, 15> c{};     // [column 0..14][element 1..12]
    std::vector<std::uint16_t> exceptions;                 // employees left out: no job category, ethnicity or sex
};
// The element of a job category (1.1 -> 1, 1.2 -> 12, 2..9), or 0 for none.
int eeo1Element(const Decimal& category);
// The column pair of an ethnic code: 0 Hispanic (A/B), 1 White, 2 Black, 3 Pacific, 4 Asian, 5 Indian,
// 6 Mixed; -1 for none.
int eeo1Race(std::string_view stored);

// The procedures (export names in upper case with "@F").
void BrowseEEOLimits(Session& s);
void UpdateEEOLimits(Session& s);
void RunEEOReport(Session& s);
void PrintEEO(Session& s);
void PrintEEOS(Session& s);
void PrintEEOE(Session& s);
void PrintEEO1(Session& s);

} // namespace tespr
