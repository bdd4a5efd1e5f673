#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRHCKDET, PRHCD);
TESPR_OWNED_BY(PRHCKDET, PRTIMHD, "TIMESHEETID=TimesheetID");
}
