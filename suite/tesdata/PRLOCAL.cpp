#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRLOCAL, PRLO);
TESPR_OWNED_BY(PRLOCAL, PRSTATE, "StateID");
}
