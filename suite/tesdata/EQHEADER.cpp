#include "suite/tesdata/EQHEADER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EQHEADER, EQH);
}
