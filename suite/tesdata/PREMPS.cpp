#include "suite/tesdata/PREMPS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPS, PRES);
}
