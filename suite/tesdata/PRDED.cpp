#include "suite/tesdata/PRDED.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRDED, PRD);
}
