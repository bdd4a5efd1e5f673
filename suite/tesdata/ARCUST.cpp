#include "suite/tesdata/ARCUST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARCUST, ARC);
}
