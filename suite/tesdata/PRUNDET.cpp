#include "suite/tesdata/PRUNDET.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNDET, PRUD);
}
