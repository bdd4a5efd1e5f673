#include "suite/tesdata/APLIMITS.h"

#include "platform/data/RecordSchema.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {
TESPR_SCHEMA(APLIMITS, APL);
// A certified payroll definition's benefit programs go with it.
TESPR_OWNED_BY(APLIMITS, PRLIMITS, "REPORT='CertifiedReportBenefitProgram'", "VendorFrom=LimitID");
}
