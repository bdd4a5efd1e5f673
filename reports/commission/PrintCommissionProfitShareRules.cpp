// The rules of the profit-sharing report that decide a figure: which job types share, the whole gross-profit
// percent and the band it falls in, and how the dates and costs typed in job user fields are read.
#include <cctype>

#include "platform/runtime/Strings.h"
#include "reports/commission/Commission.h"

namespace tespr {

ProfitShareClass profitShareClass(std::string_view jobType)
{
    const std::string type = upper(clip(jobType));
    if (type == "EMERGENCY SERVICES" || type == "CONTENTS")
        return ProfitShareClass::EmergencyOrContents;
    if (type == "REPAIRS")
        return ProfitShareClass::Repairs;
    if (type == "CONSULT")
        return ProfitShareClass::Consult;
    return ProfitShareClass::None;
}

int grossProfitPercent(const Decimal& grossProfit, const Decimal& contract)
{
    if (contract.isZero())
        return 0;
    // Sixteen places cannot round a quotient of two-place amounts across a whole number, so the cut
    // sees the true fraction: 35.999 % stays 35.
    return static_cast<int>(div(grossProfit * Decimal(100), contract, 16).toInt());
}

Decimal profitShareRate(const ShareRates& rates, ProfitShareClass kind, int percent)
{
    int first = 0, group = 0;
    switch (kind) {
    case ProfitShareClass::EmergencyOrContents: first = 35, group = 0; break;
    case ProfitShareClass::Repairs: first = 33, group = 3; break;
    case ProfitShareClass::Consult: first = 33, group = 6; break;
    default: return Decimal();
    }
    // Band 1 is the first percent alone; band 2 runs to 39 for Emergency Services and Contents, to 35 for
    // the others; band 3 is everything above.
    const int secondEnd = kind == ProfitShareClass::EmergencyOrContents ? 39 : 35;
    if (percent < first)
        return Decimal();
    const int band = percent == first ? 0 : percent <= secondEnd ? 1 : 2;
    return rates[std::size_t(group + band)];
}

namespace {

// A part of a date text read as a whole number: its leading blanks aside, its digits up to the first
// character that is none; 0 when it has none.
int wholePart(std::string_view part)
{
    std::size_t i = 0;
    while (i < part.size() && part[i] == ' ')
        ++i;
    long value = 0;
    for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i)
        value = value * 10 + (part[i] - '0');
    return value > 99999 ? 0 : int(value);
}

} // namespace

Date profitShareDate(std::string_view text)
{
    const std::string cut(utf8Left(text, 10));
    const std::size_t first = cut.find('/');
    if (first == std::string::npos)
        return Date();
    const std::size_t second = cut.find('/', first + 1);
    if (second == std::string::npos)
        return Date();
    const int month = wholePart(std::string_view(cut).substr(0, first));
    const int day = wholePart(std::string_view(cut).substr(first + 1, second - first - 1));
    int year = wholePart(std::string_view(cut).substr(second + 1, 4));
    if (month == 0 || day == 0 || year == 0)
        return Date();
    if (year < 100)
        year += 2000;
    // The runtime's DATE() would roll 13/40/21 into a later month; a date nobody wrote is no date.
    if (month > 12 || day > 31)
        return Date();
    const Date d = Date::fromMdy(month, day, year);
    return d.month() == month && d.day() == day ? d : Date();
}

std::optional<Decimal> userSuppliedJobCost(std::string_view field)
{
    std::string digits;
    for (char c : field)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+')
            digits += c;
    digits = std::string(utf8Left(digits, 30));
    if (digits.empty() || digits == "0")
        return std::nullopt;
    // What reads as no number (a lone sign or point, two points) costs nothing, as the runtime reads it.
    return Decimal::parse(digits).value_or(Decimal()).rescale(2);
}

} // namespace tespr
