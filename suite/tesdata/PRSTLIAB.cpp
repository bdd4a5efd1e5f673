#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSTLIAB, PRSL);
TESPR_OWNED_BY(PRSTLIAB, PRSTATE, "STATEID=StateID");
}
