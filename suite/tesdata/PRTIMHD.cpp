#include "suite/tesdata/PRTIMHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMHD, PRTH);
}
