// The FUTA over-limit list in the procedure table: the list and form call it there after a print.
#include "core/library/Library.h"
#include "reports/quarter_end/QuarterEnd.h"

namespace tespr {

class Session;
void AdjustFUTA(Session& s);

void registerFutaOverLimitExports(ExportTable& table) { table.add("ADJUSTFUTA@F", noArguments(AdjustFUTA)); }

} // namespace tespr
