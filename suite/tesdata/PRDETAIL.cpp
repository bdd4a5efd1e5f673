#include "suite/tesdata/PRDETAIL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRDETAIL, PRDET);
}
