#include "suite/tesdata/APINV.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(APINV, API);
}
