// The commission family's saved definitions: one browse of two kinds ("Commission Report" and "Commission
// Profit Share Report"), the standard definition's form, and the managers' profit-share rate rows
// (JCLIMITS rows of kind "Commission Profit Share Detail", linked to their definition by JCL:BillingType).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class ExportTable;

inline constexpr std::string_view kCommissionReport = "Commission Report";
inline constexpr std::string_view kProfitShareReport = "Commission Profit Share Report";
inline constexpr std::string_view kProfitShareDetail = "Commission Profit Share Detail";

// The browse's family (its form picks the window by the definition's kind) and the profit-sharing kind's.
const DefinitionFamily& commissionFamily();
const DefinitionFamily& profitShareFamily();

void BrowseCommissionReportLimits(Session& s);
void UpdateCommissionReportLimits(Session& s);
void UpdateCommissionProfitShareDetail(Session& s);
void UpdateCommissionProfitShareReport(Session& s);
struct JCLIMITS;
// The managers of a profit-sharing definition, in file order.
std::vector<JCLIMITS> profitShareManagers(Session& s, std::uint32_t limitId);
// The report a definition in the PRLIMITS buffer prints, by its kind and report type.
std::string commissionReportProcedure(Session& s);
// Runs that report (entered in the procedure table as "PRINTCOMMISSIONDEFINITION").
void printCommissionDefinition(Session& s);
void registerCommissionExports(ExportTable& table);

// ---- The commission report and the employee profitability report ----
// Each prints the saved definition whose id REPORTFILTER holds, as GLO:PRINTPREVIEW says, and answers in
// GLOBALRESPONSE (1 printed, 2 cancelled or nothing to print).
void PrintCommissionReport(Session& s);
void PrintEmployeeProfitReport(Session& s);

// The nine profit-share percentages of a manager, in the order Emergency Services / Contents (35%,
// 36%-39%, 40%-100%), Repairs (33%, 34%-35%, 36%-100%), Consult (33%, 34%-35%, 36%-100%).
using ShareRates = std::array<Decimal, 9>;
// A stored group holds four characters: 0.00 to 9.99.
inline constexpr std::string_view kHighestShareRate = "9.99";
// Each group of four characters read as a number with two decimals; a blank or unreadable group is 0.
ShareRates readShareRates(std::string_view text);
// The nine groups "9.99" with leading zeros; nothing when a rate is outside 0 to 9.99 (the index of the
// first such rate in `bad`).
std::optional<std::string> writeShareRates(const ShareRates& rates, int* bad = nullptr);

// ---- The commission and profit-sharing report ----
// One profit-sharing definition (its id in REPORTFILTER): each manager's share of the gross profit of the
// jobs he manages, by job type and gross-profit band, with 1% for the job's salesperson; it writes the
// final bill dates of fully billed jobs into the job user fields the definition names, once the clerk has
// printed, saved or exported the report.
void PrintCommissionProfitShareReport(Session& s);

// The job types that share profit, matched in capitals with trailing blanks ignored (a leading blank is
// another type).
enum class ProfitShareClass { None, EmergencyOrContents, Repairs, Consult };
ProfitShareClass profitShareClass(std::string_view jobType);
// Gross profit as a whole percent of the contract, the fraction cut toward zero: 35.99 % is 35 and a loss
// of 0.5 % is 0. A job without a contract amount is 0 %.
int grossProfitPercent(const Decimal& grossProfit, const Decimal& contract);
// The manager's rate of the band the whole percent falls in (Emergency Services and Contents: 35, 36 to
// 39, 40 and above; Repairs and Consult: 33, 34 to 35, 36 and above); 0 below the first band.
Decimal profitShareRate(const ShareRates& rates, ProfitShareClass kind, int percent);
// A date typed in a job user field, m/d/yy to mm/dd/yyyy (a two-digit year is 20yy); no date (0) for any
// other text, a zero part or a day the calendar does not have.
Date profitShareDate(std::string_view text);
// A job's user-supplied cost with its number formatting dropped ("$12,500.00" is 12500.00); nothing when
// the field is empty or "0", so that the job's cost rows are summed instead.
std::optional<Decimal> userSuppliedJobCost(std::string_view field);

} // namespace tespr
