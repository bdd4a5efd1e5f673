// The FUTA credit reduction states of Schedule A (Form 940): 53 rows in the fixed order the form's state
// boxes take them by, kept in section "940" of forms.ini, and the window that edits one row's wages.
// Internal to reports/federal_returns.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

class Session;

struct CreditReductionRow {
    std::uint8_t RQTAGGED = 0;        // 1: unemployment tax was paid in the state
    std::int32_t RQTAGGEDICON = 1;    // 1 "~Checkoff.ico", 2 "~Checkon.ico"
    Str<2> RQSTATEID;
    Dec<15, 2> RQTAXABLEWAGES;
    Dec<5, 3> RQREDUCTIONRATE;
    Dec<15, 2> RQREDUCTIONAMOUNT;
    std::array<Dec<15, 2>, 4> RQQAMOUNT;   // the state's FUTA wages of quarters 1 to 4
};

inline constexpr std::size_t creditReductionStates = 53;
using CreditReductionRows = std::array<CreditReductionRow, creditReductionStates>;

// The rows as the Form 940 setup builds them when it opens: untagged, no amounts, no rate but the Virgin
// Islands' 2.1%.
CreditReductionRows creditReductionRows();
// The state's name as the window shows it; blank for the Virgin Islands, which the table lacks.
std::string creditReductionStateName(std::string_view stateId);
// The sum of the rows' credit reductions: line 11 of Form 940.
Decimal totalCreditReduction(const CreditReductionRows& rows);

// The rows' keys of section "940", in row order: the state, and its tag, wages, rate and credit reduction
// joined by "|". The quarter wages and the icon are not saved.
std::vector<std::pair<std::string, std::string>> creditReductionKeys(const CreditReductionRows& rows);
// The rows back from what one read of section "940" found (keys in capitals). A row whose key is missing,
// empty or not four numbers keeps its values and is left out of the answer, the total of the rows read.
Decimal restoreCreditReductionRows(const std::map<std::string, std::string>& section940, CreditReductionRows& rows);

// "Modify Taxable Wages Amount": row `index` edited in UpdateCreditReductionQ, or, when its rate is zero,
// the clerk told no entry is needed. The total credit reduction afterwards.
Decimal changeCreditReductionRow(Session& s, CreditReductionRows& rows, std::size_t index);
// "State Unemployment Credit Reduction": the row's tag and wages, the credit reduction following the wages.
// OK writes the row back; Cancel or closing leaves it as it was. True on OK.
bool UpdateCreditReductionQ(Session& s, CreditReductionRow& row);
// The row the host puts here before it calls the window without arguments ("UPDATECREDITREDUCTIONQ@F"),
// and finds edited there after OK; one per session.
struct CreditReductionHandOver {
    CreditReductionRow row;
};

} // namespace tespr
