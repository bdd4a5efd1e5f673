#include "suite/tesdata/PREMP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMP, PRE);
}
