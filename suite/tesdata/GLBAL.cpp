#include "suite/tesdata/GLBAL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(GLBAL, GLB);
}
