// GLO:PAYROLLTYPE for the subsystems that reach the tax tables only through their public header.
#include "platform/session/Session.h"
#include "setup/taxtables/FederalTaxes.h"
#include "setup/taxtables/TaxTables.h"

namespace tespr {

int& payrollTypeGlobal(Session& s) { return s.slot<PayrollTypeGlobal>().PAYROLLTYPE; }

} // namespace tespr
