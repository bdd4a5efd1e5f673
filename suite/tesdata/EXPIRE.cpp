#include "suite/tesdata/EXPIRE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EXPIRE, EXP);
}
