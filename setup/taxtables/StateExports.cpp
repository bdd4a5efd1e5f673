// The exported procedures of the state and province setup.
#include "core/library/Exports.h"
#include "setup/taxtables/StateTaxes.h"

namespace tespr {

void registerStateTaxExports(ExportTable& table)
{
    auto procedure = [](void (*p)(Session&)) {
        return [p](Session& s, const std::vector<ExportValue>&) {
            p(s);
            return ExportValue{};
        };
    };
    table.add("BROWSEPRSTATE@F", procedure(BrowsePRState));
    table.add("UPDATEPRSTATE@F", procedure(UpdatePRState));
    table.add("BROWSEPRPROVINCE@F", procedure(BrowsePRProvince));
}

} // namespace tespr
