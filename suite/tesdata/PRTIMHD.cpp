#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMHD, PRTH);
TESPR_OWNED_BY(PRTIMHD, PRBATCH, "BatchID");
}
