#include "suite/tesdata/PRBATCH.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRBATCH, PRB);
}
