// Every subsystem's exported procedures, entered once into the process-wide export table.
#include <mutex>

#include "core/library/Exports.h"

namespace tespr {

void registerExports()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto& t = ExportTable::instance();
        registerCoreExports(t);
        registerTaxTableExports(t);
        registerPayTableExports(t);
    });
}

} // namespace tespr
