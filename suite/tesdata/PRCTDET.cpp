#include "suite/tesdata/PRCTDET.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCTDET, PRCTD);
}
