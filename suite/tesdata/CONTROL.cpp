#include "suite/tesdata/CONTROL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(CONTROL, CTRL);
}
