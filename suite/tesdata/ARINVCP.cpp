#include "suite/tesdata/ARINVCP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARINVCP, ARICP);
}
