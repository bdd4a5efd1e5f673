#include "suite/tesdata/PRDDEP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRDDEP, PRDD);
}
