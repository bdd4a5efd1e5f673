#include "suite/tesdata/GLMASTER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(GLMASTER, GLM);
}
