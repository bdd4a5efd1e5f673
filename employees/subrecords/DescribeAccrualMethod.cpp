// The accrual method text of a time-off rule, as the accrual list shows it and the employee form's other
// readers take it.
#include <cstdio>

#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

// A rate or frequency in plain decimal form: no trailing zeros, no point for a whole number.
std::string accrualNumber(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.5f", v);
    std::string t = buf;
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t == "-0" ? "0" : t;
}

} // namespace

std::string DescribeAccrualMethod(double rate, std::string_view base, const Decimal& frequency,
                                  std::string_view interval)
{
    if (rate == 0)
        return "No Accrual Defined";
    std::string t = accrualNumber(rate) + " " + clip(base) + (rate > 1 ? "s" : "");
    if (frequency <= Decimal(1))
        t += " per " + clip(interval);
    else
        t += " every " + accrualNumber(frequency.toDouble()) + " " + clip(interval) + "s";
    return std::string(utf8Left(t, 40));
}

} // namespace tespr
