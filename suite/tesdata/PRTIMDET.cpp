#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMDET, PRTD);
TESPR_OWNED_BY(PRTIMDET, PRTIMHD, "TIMESHEETID=TimesheetID");
}
