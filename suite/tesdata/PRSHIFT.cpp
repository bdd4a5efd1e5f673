#include "suite/tesdata/PRSHIFT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSHIFT, PRSH);
}
