#include "suite/tesdata/PRCERT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCERT, PRC);
}
