#include "suite/tesdata/JCLIMITS.h"
#include "suite/tesdata/PRLIMITS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCLIMITS, JCL);
// A profit-sharing definition's managers go with it.
TESPR_OWNED_BY(JCLIMITS, PRLIMITS, "Report='Commission Profit Share Detail'", "BillingType=LimitID");
}
