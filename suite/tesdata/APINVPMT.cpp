#include "suite/tesdata/APINVPMT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(APINVPMT, APIP);
}
