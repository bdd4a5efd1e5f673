#include "suite/tesdata/EQCODE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EQCODE, EQD);
}
