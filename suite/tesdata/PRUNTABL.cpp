#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTABL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNTABL, PRUT);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRUNDET, PRUNTABL, "TABLEID");
}
