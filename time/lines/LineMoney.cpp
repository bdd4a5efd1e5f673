// Money of a timesheet line. Rates are REAL in the records; taking them to 10 places before the product
// keeps a rate such as 13.333 from coming back as 13.332999... and rounding a cent the wrong way.
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {
constexpr int ratePlaces = 10;
}

Decimal lineMoney(const Decimal& hours, double rate)
{
    return (hours * Decimal::fromDouble(rate, ratePlaces)).round(2);
}

Decimal lineRate(const Decimal& amount, const Decimal& hours)
{
    if (hours.isZero())
        return Decimal(0);
    return div(amount, hours, ratePlaces);
}

SpreadEarnings spreadLineAmount(const Decimal& amount, const Decimal& reg, const Decimal& ovt, const Decimal& prem,
                                double* rate)
{
    const Decimal hours = reg + ovt + prem;
    if (hours.isZero())
        return {amount.round(2), Decimal(0), Decimal(0)};
    const Decimal r = lineRate(amount, hours);
    if (rate)
        *rate = r.toDouble();
    Decimal leftAmount = amount, leftHours = hours;
    auto take = [&](const Decimal& h) {
        const Decimal e = leftHours == h ? leftAmount.round(2) : (h * r).round(2);
        leftAmount -= e;
        leftHours -= h;
        return e;
    };
    SpreadEarnings out;
    out.regular = take(reg);
    out.overtime = take(ovt);
    out.premium = take(prem);
    return out;
}

} // namespace tespr
