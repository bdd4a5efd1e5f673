#include "suite/tesdata/PROTHER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PROTHER, PRO);
}
