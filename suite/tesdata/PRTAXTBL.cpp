#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTAXTBL, PRTT);
TESPR_OWNED_BY(PRTAXTBL, PRSTATE, "StateID");
}
