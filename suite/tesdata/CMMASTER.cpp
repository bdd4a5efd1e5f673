#include "suite/tesdata/CMMASTER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(CMMASTER, CMM);
}
