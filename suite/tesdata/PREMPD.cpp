#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPD, PRED);
TESPR_OWNED_BY(PREMPD, PREMP, "EmployeeID");
}
