#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRBATCH, PRB);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRTIMHD, PRBATCH, "BatchID");
TESPR_OWNED_BY(PRTIMHDJ, PRBATCH, "BATCHID=BatchID");
}
