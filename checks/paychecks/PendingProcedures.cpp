// Procedures of this module not written yet; each is removed from here when its own file lands.
#include "checks/paychecks/Paychecks.h"
#include "checks/paychecks/PaycheckWork.h"

namespace tespr {

void PRINTCHECKSERVER(Session&) {}

} // namespace tespr
