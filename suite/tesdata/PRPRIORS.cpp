#include "suite/tesdata/PRPRIORS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPRIORS, PRPS);
}
