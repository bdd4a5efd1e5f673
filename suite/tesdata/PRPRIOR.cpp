#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PREMP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPRIOR, PRP);
TESPR_OWNED_BY(PRPRIOR, PREMP, "EmployeeID");
}
