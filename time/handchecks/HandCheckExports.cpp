// The handwritten check and void procedures' entries in the procedure table.
#include "core/library/Library.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

void registerHandCheckExports(ExportTable& table)
{
    (void)table;
}

} // namespace tespr
