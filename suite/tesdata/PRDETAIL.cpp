#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTRANS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRDETAIL, PRDET);
TESPR_OWNED_BY(PRDETAIL, PRTRANS, "TransID");
}
