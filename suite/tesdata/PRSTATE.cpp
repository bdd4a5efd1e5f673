#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTAXTBL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSTATE, PRS);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRLOCAL, PRSTATE, "StateID");
TESPR_OWNED_BY(PRSTLIAB, PRSTATE, "STATEID=StateID");
TESPR_OWNED_BY(PRSTWC, PRSTATE, "STATEID=StateID");
TESPR_OWNED_BY(PRTAXTBL, PRSTATE, "StateID");
}
