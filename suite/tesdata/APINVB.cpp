#include "suite/tesdata/APINVB.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(APINVB, APIB);
}
