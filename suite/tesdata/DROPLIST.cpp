#include "suite/tesdata/DROPLIST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(DROPLIST, DPL);
}
