#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCTABLE, PRCT);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRCTDET, PRCTABLE, "TABLEID=TableID");
}
