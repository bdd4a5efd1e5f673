#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTWC.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSTWC, PRSW);
TESPR_OWNED_BY(PRSTWC, PRSTATE, "STATEID=StateID");
}
