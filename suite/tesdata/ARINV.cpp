#include "suite/tesdata/ARINV.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARINV, ARI);
}
