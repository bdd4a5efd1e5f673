#include "suite/tesdata/PRUNHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNHD, PRUH);
}
