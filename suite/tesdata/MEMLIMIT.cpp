#include "suite/tesdata/MEMLIMIT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(MEMLIMIT, ML);
}
