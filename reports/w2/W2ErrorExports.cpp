#include "reports/w2/W2.h"

#include "core/library/Library.h"

namespace tespr {

void registerW2ErrorExports(ExportTable&) {}

} // namespace tespr
