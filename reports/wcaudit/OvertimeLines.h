// What the two overtime reports share: the walk over the selected posted lines by timesheet date, and the
// valuation of a line into regular, overtime and premium hours, regular and overtime earnings, the line
// amount and its straight-time value (every hour at the regular rate).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "reports/wcaudit/WcAudit.h"

namespace tespr::wcovertime {

enum Amount { RegHours, OvtHours, PremHours, RegEarnings, OvtEarnings, LineAmount, Straight, kAmounts };

struct Amounts {
    std::array<Decimal, kAmounts> v{};
    void add(const Amounts& o);
    bool zero() const;
};

// The line's seven figures: split earnings (unless taxable other pay) give the regular and the overtime
// plus premium earnings and all hours at the regular rate; otherwise the amount is regular and straight.
Amounts valueLine(const PRDETAIL& line);

// The employee of a line as the reports see it: a missing row is a blank employee (never the one a
// previous read left), shown as "Unknown Employee".
struct LineEmployee {
    bool passes = false, known = false;
    std::string fullName;
};

// Walks the definition's lines in date order (from its first date when dates are selected, to its last),
// with the family's selection; `take` gets each line that passes and its employee.
void eachSelectedLine(Session& s, AuditRun& run,
                      const std::function<void(const PRDETAIL&, const LineEmployee&)>& take);

// An export line: the leading cells, then the seven amounts ("n-19.2").
std::vector<std::string> amountCells(const Amounts& a, std::vector<std::string> leading = {});

} // namespace tespr::wcovertime
