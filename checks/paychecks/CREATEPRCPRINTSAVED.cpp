// The builder's second entry for the host and the sibling libraries: the same print records, without the
// distribution lines of the stub (their queue is left as it was).
#include "checks/paychecks/CheckBuilder.h"
#include "checks/paychecks/Paychecks.h"

namespace tespr {

void CREATEPRCPRINTSAVED(Session& s) { buildPrintRecords(s, false); }

} // namespace tespr
