#include "suite/tesdata/POSTLOG.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(POSTLOG, PLG);
}
