#include "suite/tesdata/APVENDOR.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(APVENDOR, APV);
}
