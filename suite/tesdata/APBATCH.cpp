#include "suite/tesdata/APBATCH.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(APBATCH, APB);
}
