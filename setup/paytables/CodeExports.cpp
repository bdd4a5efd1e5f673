// The exported windows of the code dictionaries and the fringe tables.
#include "core/library/Exports.h"
#include "setup/paytables/Codes.h"

namespace tespr {

void registerCodeTableExports(ExportTable& table)
{
    auto window = [](void (*procedure)(Session&)) {
        return [procedure](Session& s, const std::vector<ExportValue>&) {
            procedure(s);
            return ExportValue{};
        };
    };
    table.add("BROWSEPRWC@F", window(BrowsePRWC));
    table.add("BROWSEPRLIAB@F", window(BrowsePRLiab));
    table.add("COPYFRINGES@F", window(CopyFringes));
    table.add("GLOBALPAYINCREASE@F", window(GlobalPayIncrease));
}

} // namespace tespr
