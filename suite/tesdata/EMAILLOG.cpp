#include "suite/tesdata/EMAILLOG.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EMAILLOG, EML);
}
