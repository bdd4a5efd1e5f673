#include "suite/tesdata/PRCTABLE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCTABLE, PRCT);
}
