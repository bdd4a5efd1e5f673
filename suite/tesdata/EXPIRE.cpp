#include "suite/tesdata/EXPIRE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EXPIRE, EXP);
TESPR_OWNED_BY(EXPIRE, PREMP, "EMPLOYEEID=EmployeeID");
}
