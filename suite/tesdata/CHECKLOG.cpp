#include "suite/tesdata/CHECKLOG.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(CHECKLOG, CHKL);
}
