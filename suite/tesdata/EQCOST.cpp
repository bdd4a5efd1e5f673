#include "suite/tesdata/EQCOST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EQCOST, EQC);
}
