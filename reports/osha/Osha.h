// The OSHA forms: saved "OSHA" definitions with their list and form, the Form 300 log of work-related
// injuries and illnesses, its Form 300A summary and the Form 301 incident report, all on the audit report
// frame. The cases are the employee history rows with a case number. Other subsystems call the procedures
// through the procedure table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class ExportTable;
class Session;
struct DefinitionFamily;

void registerOshaExports(ExportTable& table);

inline constexpr std::string_view kOshaFamily = "OSHA";
const DefinitionFamily& oshaFamily();

// An OSHA definition: the PRLIMITS fields under their OSHA meaning.
struct OshaLimits {
    PRLIMITS row;
    explicit OshaLimits(const PRLIMITS& r) : row(r) {}

    std::uint32_t id() const { return row.LimitID; }
    std::string reportType() const;                          // "300" or "301"
    int year() const { return row.W2YEAR; }
    int employeeSelector() const { return row.SELECTEDEMPLOYEES; }
    int employeeFrom() const { return row.EMPLOYEEFROM; }
    int employeeTo() const { return row.EMPLOYEETO == 0 ? 65535 : row.EMPLOYEETO; }   // open upper bound
    bool datesSelected() const { return row.SELECTEDDATES == 1; }
    bool letter() const;                                     // ORIENTATION 'N'
    bool legal() const;                                      // ORIENTATION 'W'
    bool withSummary() const { return row.PRINTSTATEMENTOFCOMPLIANCE == 1; }
    bool blankForm() const { return row.PRIORYEAR == 1; }
};

// What one print hands to the form procedures, set by the caller right before the call and cleared after
// it (per run, never left for a later one): the definition as the caller holds it (the form's values on
// screen, which another user's lock keeps from being written), whether it has user-defined selections,
// and for Form 301 the one history row to print.
struct OshaPrintRequest {
    std::optional<PRLIMITS> definition;
    bool userDefined = false;
    std::uint32_t historyRecord = 0;
};
std::optional<OshaPrintRequest>& oshaPrintRequest(Session& s);

// Print of a definition from the list or the form: Form 300 (legal for 'W', letter otherwise) and, when
// asked, Form 300A; or Form 301 for the definition's cases. `held` is the definition as the window holds it.
void printOshaDefinition(Session& s, const PRLIMITS& held);

// ---- The cases of a year ----

// One line of the log.
struct OshaLogLine {
    PREMPHST history;
    std::string employeeName;    // PRE:FullName, cut to 40
};

// The year's counts, as the log's boxes tick them: G to J by classification, K and L the day numbers, 1 to
// 6 the injury and illness types.
struct OshaCaseTotals {
    long deaths = 0, daysAwayCases = 0, restrictedCases = 0, otherCases = 0;
    long daysAway = 0, daysRestricted = 0;
    std::array<long, 6> types{};
    void count(const PREMPHST& h);
    friend bool operator==(const OshaCaseTotals&, const OshaCaseTotals&) = default;
};

// The year a case is logged under: the year of its date of injury, or when that is missing the year its
// report was completed; 0 for a case with neither.
int oshaCaseYear(const PREMPHST& h);
// The cases of the definition's year and employee selection, in order of the date of injury (a case
// without one first).
std::vector<OshaLogLine> oshaLogCases(Session& s, const OshaLimits& d, bool userDefined);
OshaCaseTotals oshaTotals(const std::vector<OshaLogLine>& lines);

// The employment figures of Form 300A for the definition's year and employee selection: hours worked
// (regular, overtime and premium less vacation, sick and pension hours, never below nothing per check),
// and the annual average number of employees (pay periods paid over periods per year, rounded up).
struct OshaEmployment {
    Decimal hours;
    long averageEmployees = 0;
};
OshaEmployment oshaEmployment(Session& s, const OshaLimits& d, bool userDefined);

// Lines of the log on one page of Form 300.
inline constexpr int kOshaLogLinesPerPage = 13;

// The procedures (export names in upper case with "@F").
void BrowseOSHALimits(Session& s);
void UpdateOshaLimits(Session& s);
void PrintOSHAForm300(Session& s);
void PrintOSHAForm300Letter(Session& s);
void PrintOSHAForm300a(Session& s);
void PrintOSHAForm301(Session& s);

} // namespace tespr
