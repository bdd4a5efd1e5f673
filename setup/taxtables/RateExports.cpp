// The exported procedures of the states' compensation and liability rates.
#include "core/library/Exports.h"
#include "setup/taxtables/StateRates.h"

namespace tespr {

void registerStateRateExports(ExportTable& table)
{
    table.add("BROWSEPRWCSTATE@F", [](Session& s, const std::vector<ExportValue>&) {
        BrowsePRWCState(s);
        return ExportValue{};
    });
    table.add("BROWSEPRLBSTATE@F", [](Session& s, const std::vector<ExportValue>&) {
        BrowsePRLBState(s);
        return ExportValue{};
    });
}

} // namespace tespr
