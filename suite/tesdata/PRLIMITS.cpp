#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRLIMITS, PRLIM);
// A definition's lists and the favourites that point at it mean nothing without it.
TESPR_OWNED_BY(LIMLIST, PRLIMITS, "LimitFile='PRLimits'", "LimitID");
TESPR_OWNED_BY(MEMLIMIT, PRLIMITS, "LimitFile='PRLimits'", "LimitID");
}
