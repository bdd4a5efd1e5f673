// The two-digit numeric state codes of FIPS PUB 5-2 that the state wage files write for a state's postal
// code: the 50 states, the District of Columbia and five territories.
#pragma once

#include <string_view>

namespace tespr {

// "06" for "CA" (letter case and trailing blanks ignored); two blanks for a code the table does not have.
std::string_view fipsStateCode(std::string_view postalCode);

} // namespace tespr
