#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(GLLIMITS, GLL);
// A check register definition's deduction list and the favourites that point at it go with it.
TESPR_OWNED_BY(LIMLIST, GLLIMITS, "LimitFile='GLLimits'", "LimitID");
TESPR_OWNED_BY(MEMLIMIT, GLLIMITS, "LimitFile='GLLimits'", "LimitID");
}
