// The codes of states and provinces: which are provinces, and the name each code fills in.
#include <array>
#include <utility>

#include "platform/runtime/Str.h"
#include "setup/taxtables/StateTaxes.h"

namespace tespr {

namespace {

constexpr std::array<std::string_view, 13> provinces = {"AB", "BC", "MB", "NB", "NL", "NT", "NS",
                                                        "NU", "ON", "PE", "QC", "SK", "YT"};

constexpr std::pair<std::string_view, std::string_view> names[] = {
    {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"}, {"CA", "California"},
    {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"}, {"DC", "District of Columbia"},
    {"FL", "Florida"}, {"GA", "Georgia"}, {"HI", "Hawaii"}, {"ID", "Idaho"}, {"IL", "Illinois"},
    {"IN", "Indiana"}, {"IA", "Iowa"}, {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"},
    {"ME", "Maine"}, {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"},
    {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"}, {"NV", "Nevada"},
    {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"}, {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"}, {"OK", "Oklahoma"}, {"OR", "Oregon"},
    {"PA", "Pennsylvania"}, {"PR", "Puerto Rico"}, {"RI", "Rhode Island"}, {"SC", "South Carolina"},
    {"SD", "South Dakota"}, {"TN", "Tennessee"}, {"TX", "Texas"}, {"UT", "Utah"}, {"VT", "Vermont"},
    {"VA", "Virginia"}, {"WA", "Washington"}, {"WV", "West Virginia"}, {"WI", "Wisconsin"},
    {"WY", "Wyoming"}, {"OS", "Overseas"}, {"AB", "Alberta"}, {"BC", "British Columbia"},
    {"MB", "Manitoba"}, {"NB", "New Brunswick"}, {"NL", "Newfoundland"}, {"NT", "Northwest Terr."},
    {"NS", "Nova Scotia"}, {"NU", "Nunavut"}, {"ON", "Ontario"}, {"PE", "Prince Edward Island"},
    {"QC", "Quebec"}, {"SK", "Saskatchewan"}, {"YT", "Yukon"}};

} // namespace

bool isProvinceCode(std::string_view code)
{
    code = clipView(code);
    for (auto p : provinces)
        if (p == code)
            return true;
    return false;
}

std::string stateNameOf(std::string_view code)
{
    code = clipView(code);
    for (auto [c, name] : names)
        if (c == code)
            return std::string(name);
    return {};
}

} // namespace tespr
