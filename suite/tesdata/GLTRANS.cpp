#include "suite/tesdata/GLTRANS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(GLTRANS, GLT);
}
