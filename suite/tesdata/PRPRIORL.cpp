#include "suite/tesdata/PRPRIORL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPRIORL, PRPL);
}
