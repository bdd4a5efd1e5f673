#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRTAXITM.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRLOCAL, PRLO);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRTAXITM, PRLOCAL, "LOCALID=LocalID", "TableID=0");
}
