// The state wage files' codes: the shared FIPS table, territories included.
#include "reports/state_quarter_end/StateFipsCodes.h"

#include "platform/runtime/FipsStates.h"
#include "platform/runtime/Strings.h"

namespace tespr {

std::string_view fipsStateCode(std::string_view postalCode)
{
    const std::string code = upper(clip(postalCode));
    const std::string_view fips = fipsCode(code, true);
    return fips.empty() ? std::string_view("  ") : fips;
}

} // namespace tespr
