#include "suite/tesdata/PRCPRINT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCPRINT, PRCP);
}
