#include "reports/state_quarter_end/StateQuarterEnd.h"

#include "core/library/Library.h"
#include "reports/state_quarter_end/WageFiles.h"

namespace tespr {

// The export window is opened from the quarter-end definition form only: it works on the form's buffer.
void registerStateWageFileExports(ExportTable& t) { t.addInternal("EXPORTSTATEEOQ@F", noArguments(ExportStateEOQ)); }

} // namespace tespr
