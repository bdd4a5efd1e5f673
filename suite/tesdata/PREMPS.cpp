#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PREMP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPS, PRES);
TESPR_OWNED_BY(PREMPS, PREMP, "EmployeeID");
}
