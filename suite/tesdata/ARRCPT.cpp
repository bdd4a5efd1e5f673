#include "suite/tesdata/ARRCPT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARRCPT, ARR);
}
