// The company's own tax setup read into the gross-to-net values: the federal values of the company record,
// the federal schedules ("US" tables), a state's setup and table, the employee's withholding form.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "suite/posting/GrossToNet.h"

namespace tespr {

class Session;
struct PREMP;

namespace pay {

// From the SYSTEMS row and the "US" tables named "Single", "Married" and "Head of Household".
FederalValues loadFederalValues(Session& s);
// The employee's W-4 (the federal table of PRE:TaxTable gives the filing status). A posting reads each
// table's status once: the cache keeps it by table (none for a table not on file).
using FilingStatuses = std::map<unsigned, std::optional<FilingStatus>>;
W4 loadW4(Session& s, const PREMP& employee, FilingStatuses* cache = nullptr);
// The state's setup (PRSTATE), the employee's table and extra withholding for it (PREMPS), allowances from
// the employee. A state the company has not set up withholds nothing.
// A posting reads each state's setup and tables once: the cache keeps them by state and table.
using StateTables = std::map<std::pair<std::string, unsigned>, StateTax>;
StateTax loadStateTax(Session& s, std::string_view state, const PREMP& employee, StateTables* cache = nullptr);
// A locality's setup (PRLOCAL), its brackets and the employee's extra withholding for it (PREMPL); a
// locality the company has not set up taxes nothing (no brackets).
LocalTax loadLocalTax(Session& s, std::string_view locality, const PREMP& employee);
// A real rate as the tables keep it, to four places.
Decimal rate(double r);

} // namespace pay
} // namespace tespr
