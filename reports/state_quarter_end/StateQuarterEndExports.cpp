#include "reports/state_quarter_end/StateQuarterEnd.h"

#include "core/library/Library.h"

namespace tespr {

void registerStateQuarterEndExports(ExportTable&) {}

} // namespace tespr
