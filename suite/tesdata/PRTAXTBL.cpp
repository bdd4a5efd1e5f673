#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTAXTBL, PRTT);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRTAXITM, PRTAXTBL, "TableID=TABLEID", "LOCALID=''");
}
