#include "suite/tesdata/USERLOG.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(USERLOG, USL);
}
