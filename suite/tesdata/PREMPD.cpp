#include "suite/tesdata/PREMPD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPD, PRED);
}
