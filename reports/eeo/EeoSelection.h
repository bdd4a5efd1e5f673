// The posted pay lines an EEO definition selects, walked once in key order, and the hours gathered per code
// and employee from them: shared by the utilization reports and, for its tests of jobs and codes, the
// EEO-1 report.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/runtime/Decimal.h"
#include "reports/eeo/Eeo.h"

namespace tespr {

struct PRDETAIL;
struct PREMP;

namespace eeo {

// How the walk selects: by line date, by the fiscal period of the check, or every line.
enum class Mode { Dates, FiscalPeriods, All };

struct SelectionRules {
    Mode mode = Mode::All;
    bool skipConvertedHistory = true;   // lines of "ZT4 v12.3" checks with certified code "00"
    bool codeByBase = true;             // the code of the base must not be blank and passes its selection;
                                        // else both code selections are tested and a blank code passes
};

// The mode of the definition, with its dates cleared in `d` when it selects no dates (as the reports
// print them).
Mode selectionMode(PRLIMITS& d);

// Walks the lines `d` selects, calling `take` for every line that passes (the line is in the PRDETAIL
// buffer); `take` answers false to stop. Lines of executives are passed over for a user without EXECPR.
// `read` counts each line read (for the progress bar).
void walkSelectedLines(Session& s, const PRLIMITS& d, const EeoRun& run, const SelectionRules& rules,
                       const std::function<bool(const PRDETAIL&, const std::string& code)>& take,
                       const std::function<void()>& read = {});

// The hours of one employee under one code: regular and overtime plus premium.
struct Hours {
    Decimal regular, overtime;
    Decimal all() const { return regular + overtime; }
};

// What the utilization reports gather: the codes met (sorted), the hours per code and employee, and the
// employees met under any code with their overtime.
struct Gathered {
    std::set<std::string> codes;                                        // WCQ
    std::map<std::pair<std::string, std::uint16_t>, Hours> entries;     // EMQ, by code then employee
    std::map<std::uint16_t, Decimal> employees;                         // EQ with its overtime
    bool empty() const { return codes.empty(); }
};
Gathered gatherHours(Session& s, PRLIMITS& d, const std::function<void()>& read = {});

// The employee record (an empty one when there is none), read by its number.
PREMP employeeRecord(Session& s, std::uint16_t id);

// The name of the company, from its first SYSTEMS row (40 characters).
std::string companyName(Session& s);

// The code's description from the table of the base (blank when it is not there).
std::string codeDescription(Session& s, const PRLIMITS& d, const std::string& code);

// How an employee is classed for the utilization figures.
struct Classed {
    Sex sex = Sex::None;
    Ethnic ethnic = Ethnic::None;
    bool minority = false, veteran = false;
    CraftClass craft = CraftClass::None;
    bool exception = false;      // lacks a sex or an ethnic code
};
Classed classEmployee(const PREMP& e, int classField);

// A number as the utilization reports export it: two decimals, commas, a leading minus, left-aligned.
std::string exportNumber(const Decimal& v);

} // namespace eeo

} // namespace tespr
