#include "suite/tesdata/ARINVC.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARINVC, ARIC);
}
