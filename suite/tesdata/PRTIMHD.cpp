#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMHD, PRTH);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(IMAGES, PRTIMHD, "Type='PRTimHd'", "NUMERICID=TimesheetID");
TESPR_OWNED_BY(NOTES, PRTIMHD, "Filename='PRTimHd'", "ENTITYID=TimesheetID");
TESPR_OWNED_BY(PRHCKDET, PRTIMHD, "TIMESHEETID=TimesheetID");
TESPR_OWNED_BY(PRTIMDET, PRTIMHD, "TIMESHEETID=TimesheetID");
}
