#include "suite/tesdata/PREMPDEP.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPDEP, PREP);
}
