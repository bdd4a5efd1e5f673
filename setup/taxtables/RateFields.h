// The rate windows' help page and pictures; their REAL rates bind through the code-table helpers.
#pragma once

#include "platform/window/CodeTable.h"

namespace tespr {

inline constexpr const char* rateHelpPage =
    "html/SU_PR_Tax_Tables.htm#su_workers_comp_tab_insert_or_change_a_workers_comp_or_liability_rate_screen";
// A rate is a percent of the wage base, or an amount per hour when the state's method is 3.
inline constexpr const char* percentRatePicture = "n10.5~%~b";
inline constexpr const char* amountPerHourPicture = "@n$-10.5b";

} // namespace tespr
