#include "suite/tesdata/PRUNTRAN.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNTRAN, PRUNTR);
}
