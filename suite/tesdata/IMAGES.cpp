#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(IMAGES, IMG);
TESPR_OWNED_BY(IMAGES, PRTIMHD, "Type='PRTimHd'", "NUMERICID=TimesheetID");
TESPR_OWNED_BY(IMAGES, PREMP, "Type='PREmp'", "NUMERICID=EmployeeID");
// The photograph is a second relation of the same two files, so it has a scope of its own.
namespace photograph {
TESPR_OWNED_BY(IMAGES, PREMP, "Type='Employee'", "NUMERICID=EmployeeID");
}
TESPR_OWNED_BY(IMAGES, PRTRANS, "Type='PRTrans'", "NUMERICID=TransID");
}
