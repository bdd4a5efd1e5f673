// The walk every liability report makes over the posted lines: lines without a liability code never
// count; the others are judged by the definition's selection. A line whose employee has no row is judged
// and shown as a blank employee, never as the one a previous read left.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "reports/liability/Liability.h"

namespace tespr {

struct PREMP;

namespace lbaudit {

struct LineEmployee {
    bool known = false;
    const PREMP* employee = nullptr;   // the row, or a cleared one carrying the line's number
};

// Walks by line date (by pay-period end date for the report by employee), from the definition's first
// date when dates are selected, to its last, or over `window` when one is given; `take` gets each line
// that passes.
struct DateRange {
    Date from, to;
};
void eachSelectedLine(Session& s, AuditRun& run, const std::function<void(const PRDETAIL&, const LineEmployee&)>& take,
                      std::optional<DateRange> window = std::nullopt);

// The stored, blank-filled text of a key field, letter case aside (as the keys compare).
std::string keyOf(std::string_view v);
// An amount of the liability exports: "n-18.2", left-justified.
std::string exportAmount(const Decimal& v);

} // namespace lbaudit
} // namespace tespr
