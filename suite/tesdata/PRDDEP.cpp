#include "suite/tesdata/PRDDEP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRDDEP, PRDD);
TESPR_OWNED_BY(PRDDEP, PREMP, "EMPLOYEEID=EmployeeID");
}
