#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PRCTABLE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCTDET, PRCTD);
TESPR_OWNED_BY(PRCTDET, PRCTABLE, "TABLEID=TableID");
}
