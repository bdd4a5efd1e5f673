#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPDEP, PREP);
TESPR_OWNED_BY(PREMPDEP, PREMP, "EMPLOYEEID=EmployeeID");
}
