#include "suite/tesdata/ARINVREC.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(ARINVREC, ARIR);
}
