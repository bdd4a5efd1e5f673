// The union transactions and the union, fringe and time-off reports with their saved definitions, as the
// procedure table enters them: other subsystems reach them through the table.
#pragma once

namespace tespr {

class ExportTable;
class Session;

// Every procedure of the folder, entered under its export name (the definition forms as internal ones).
void registerUnionExports(ExportTable& table);

// ---- Union transactions, the month-end reports and the lists of definitions ----

// The union transactions of the posted checks, kept by hand, and their form.
void BrowsePRUnTran(Session& s);
void UpdatePRUnTran(Session& s);
// The month-end definitions' form, the dispatcher and its two reports.
void UpdatePRUnionReportLimits(Session& s);
void PRINTPRUNIONSERVER(Session& s);
void PrintPRUnionReport(Session& s);
void PrintPRUnionSummary(Session& s);
// The lists of saved definitions of the five families.
void BrowsePRUnionReportLimits(Session& s);
void BrowsePRWeeklyUnionReportLimits(Session& s);
void BrowsePRUnTransListLimits(Session& s);
void BrowseFringeBenefitListingLimits(Session& s);
void BrowseVacationReportLimits(Session& s);

// ---- Weekly report, transaction listing, fringe listing, time off ----

// The reports print the definition whose id REPORTFILTER holds.
void PrintPRWeeklyUnionSummary(Session& s);
void PrintPRUnTran(Session& s);
void PrintPRFringe(Session& s);
void PrintVacationReport(Session& s);
// Their definitions' forms, opened by the lists with the request in GLOBALREQUEST.
void UpdatePRWeeklyUnionReportLimits(Session& s);
void UpdatePRUnTransListLimits(Session& s);
void UpdateFringeBenefitListingLimits(Session& s);
void UpdateVacationReportLimits(Session& s);

} // namespace tespr
