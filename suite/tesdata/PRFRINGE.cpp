#include "suite/tesdata/PRFRINGE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRFRINGE, PRF);
}
