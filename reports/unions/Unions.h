// The union, fringe and time-off reports: what the subsystem offers the rest of the library.
#pragma once

namespace tespr {

class Session;
class ExportTable;

// ---- The weekly union report, the union transaction listing, the fringe listing and the time-off
// report, with their definition forms ----

// Prints the definition whose id REPORTFILTER holds.
void PrintPRWeeklyUnionSummary(Session& s);
void PrintPRUnTran(Session& s);
void PrintPRFringe(Session& s);
void PrintVacationReport(Session& s);
// The definition forms the lists of saved definitions open (request in GLOBALREQUEST).
void UpdatePRWeeklyUnionReportLimits(Session& s);
void UpdatePRUnTransListLimits(Session& s);
void UpdateFringeBenefitListingLimits(Session& s);
void UpdateVacationReportLimits(Session& s);
void registerUnionListingProcedures(ExportTable& table);
// Their families of saved definitions, for the lists that show them.
struct DefinitionFamily;
const DefinitionFamily& weeklyUnionReportFamily();
const DefinitionFamily& unionTransactionListFamily();
const DefinitionFamily& fringeBenefitListingFamily();
const DefinitionFamily& vacationReportFamily();

} // namespace tespr
