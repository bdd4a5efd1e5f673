// General-liability audit: the "LB Audit" definitions, their dispatcher and the five liability reports,
// built on the audit frame and line selection of the WC audit (reports/wcaudit/WcAudit.h). Other subsystems
// call the procedures only through the procedure table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/wcaudit/WcAudit.h"

namespace tespr {

class ExportTable;
class Session;
struct DefinitionFamily;

// Every procedure of the folder, entered under its export name.
void registerLiabilityExports(ExportTable& table);

inline constexpr std::string_view kLbAuditFamily = "LB Audit";
const DefinitionFamily& lbAuditFamily();

// The liability family's module data (per session): the dispatcher fills it right before a report runs.
AuditModule& lbAuditModule(Session& s);

// A liability definition as its reports read it: the WC reading of the shared fields, with jobs and cost
// codes selected by range only (any value but 1 is no selection: the form offers no lists); selected dates
// without an end run to `today` + 1000 days, selected fiscal periods without an end to the last one.
WcLimits lbLimits(const PRLIMITS& row, Date today = Date());
// The selection of a liability definition over posted lines: liability code and state, dates of the line
// (type 2: the pay-period end), fiscal periods of posting.
LineSelection lbSelection(Session& s, const AuditRun& run);

// The parameter lines of a liability definition (at most fourteen) and whether it has employee
// user-defined selections.
std::vector<std::string> lbParameterLines(Session& s, const PRLIMITS& row, bool* userDefined = nullptr);

// The procedures.
void BrowseLBAuditLimits(Session& s);
void UpdateLBAuditLimits(Session& s);
void PRINTLBSERVER(Session& s);
void PrintLBAuditJob(Session& s);
void PrintLBAuditState(Session& s);
void PrintLBAuditEmployee(Session& s);
void PrintLBAuditOverEmployee(Session& s);
void PrintLBAuditOverJob(Session& s);

} // namespace tespr
