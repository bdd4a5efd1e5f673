// The ledger module's payables batch picker: the same list as the payables module's own, under its name.
#include "suite/pickers/BatchList.h"
#include "suite/pickers/Pickers.h"

namespace tespr {

void SELECTAPBATCH(Session& s) { pickAPBatch(s, "SELECTAPBATCH"); }

} // namespace tespr
