#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPL, PREL);
TESPR_OWNED_BY(PREMPL, PREMP, "EmployeeID");
}
