#include "reports/state_quarter_end/StateQuarterEnd.h"

#include "core/library/Library.h"

namespace tespr {

void registerStateFormatExports(ExportTable&) {}

} // namespace tespr
