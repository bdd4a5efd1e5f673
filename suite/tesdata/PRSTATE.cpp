#include "suite/tesdata/PRSTATE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSTATE, PRS);
}
