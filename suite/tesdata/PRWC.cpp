#include "suite/tesdata/PRWC.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRWC, PRWC);
}
