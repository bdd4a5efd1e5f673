#include "suite/tesdata/USERDEF.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(USERDEF, USD);
}
