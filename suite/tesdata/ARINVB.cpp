#include "suite/tesdata/ARINVB.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARINVB, ARIB);
}
