#include "suite/tesdata/PRINSURE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRINSURE, PRIN);
}
