// What every report of saved definitions applies to the posted pay it selects, whatever its family: the
// executives left out for a clerk who may not see their payroll, the user-defined selections of a
// definition, and a voided check chosen together with its reversal.
#pragma once

#include <cstdint>
#include <string_view>

namespace tespr {

class Session;
struct PRTRANS;

// The parameter line of a run that leaves executives' payroll out.
inline constexpr std::string_view kExecutivesExcluded = "Executive Payroll Records Excluded";
// Whether the session's clerk is kept from executives' payroll (EXECPR 0): reports leave their rows out.
bool hidesExecutives(Session& s);

// Whether the record in the session's buffer of the kind's file ("PREmpUD" the employee, "JCHeaderUD" the
// job) passes the user-defined selections of definition `limitId` of `ownerKind` ("PRLimits"). A selection
// names a user field (1 to 15) and a value; the record passes when each field selected holds one of the
// values selected for it (compared without letter case or trailing blanks). No selections: it passes.
bool USERDEFTEST(Session& s, std::string_view kind, std::uint32_t limitId, std::string_view ownerKind);

// The posted check whose fields a report's selections test for `t`: for the reversal of a void, the
// voided check it turns round, so that a selection keeps or leaves out both and together they add nothing
// to a total; for every other check `t` itself.
PRTRANS selectionCheck(Session& s, const PRTRANS& t);

} // namespace tespr
