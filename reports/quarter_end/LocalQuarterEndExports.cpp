#include "reports/quarter_end/QuarterEnd.h"

#include "core/library/Library.h"

namespace tespr {

void registerLocalQuarterEndExports(ExportTable&) {}

} // namespace tespr
