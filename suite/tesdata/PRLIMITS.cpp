#include "suite/tesdata/PRLIMITS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRLIMITS, PRLIM);
}
