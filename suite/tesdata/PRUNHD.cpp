#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNHD, PRUH);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRUNTABL, PRUNHD, "UNIONID");
}
