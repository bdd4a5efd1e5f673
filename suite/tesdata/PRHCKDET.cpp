#include "suite/tesdata/PRHCKDET.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRHCKDET, PRHCD);
}
