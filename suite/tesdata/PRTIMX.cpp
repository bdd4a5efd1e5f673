#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMX.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMX, PRTX);
// A timesheet import device's translation entries go with the device.
TESPR_OWNED_BY(PRTIMX, PRLIMITS, "PRLIMITID=LimitID");
}
