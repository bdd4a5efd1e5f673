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

} // namespace tespr
