// The two-digit numeric state codes of FIPS PUB 5-2 by postal code: the 50 states and the District of
// Columbia (11, as in the publication), then the five territories.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tespr {

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 56> kFipsStateCodes = {{
    {"AL", "01"}, {"AK", "02"}, {"AZ", "04"}, {"AR", "05"}, {"CA", "06"}, {"CO", "08"}, {"CT", "09"},
    {"DE", "10"}, {"DC", "11"}, {"FL", "12"}, {"GA", "13"}, {"HI", "15"}, {"ID", "16"}, {"IL", "17"},
    {"IN", "18"}, {"IA", "19"}, {"KS", "20"}, {"KY", "21"}, {"LA", "22"}, {"ME", "23"}, {"MD", "24"},
    {"MA", "25"}, {"MI", "26"}, {"MN", "27"}, {"MS", "28"}, {"MO", "29"}, {"MT", "30"}, {"NE", "31"},
    {"NV", "32"}, {"NH", "33"}, {"NJ", "34"}, {"NM", "35"}, {"NY", "36"}, {"NC", "37"}, {"ND", "38"},
    {"OH", "39"}, {"OK", "40"}, {"OR", "41"}, {"PA", "42"}, {"RI", "44"}, {"SC", "45"}, {"SD", "46"},
    {"TN", "47"}, {"TX", "48"}, {"UT", "49"}, {"VT", "50"}, {"VA", "51"}, {"WA", "53"}, {"WV", "54"},
    {"WI", "55"}, {"WY", "56"}, {"AS", "60"}, {"GU", "66"}, {"MP", "69"}, {"PR", "72"}, {"VI", "78"},
}};
// The states and the District come first in the table, the territories after them.
inline constexpr std::size_t kFipsStatesAndDistrict = 51;

// The code of an upper-case postal code, among the states and the District alone or with the territories
// too; empty for one not there.
constexpr std::string_view fipsCode(std::string_view postalCode, bool withTerritories)
{
    const std::size_t n = withTerritories ? kFipsStateCodes.size() : kFipsStatesAndDistrict;
    for (std::size_t i = 0; i < n; ++i)
        if (kFipsStateCodes[i].first == postalCode)
            return kFipsStateCodes[i].second;
    return {};
}

} // namespace tespr
