#include "suite/tesdata/SYSTEMS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(SYSTEMS, SYS);
}
