#include "suite/tesdata/PRTAXTBL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTAXTBL, PRTT);
}
