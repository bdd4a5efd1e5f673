#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(NOTES, NOTE);
TESPR_OWNED_BY(NOTES, PRTIMHD, "Filename='PRTimHd'", "ENTITYID=TimesheetID");
TESPR_OWNED_BY(NOTES, PREMP, "EmployeeID");
}
