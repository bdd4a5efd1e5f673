#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHDJ.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMHDJ, PRTHJ);
TESPR_OWNED_BY(PRTIMHDJ, PRBATCH, "BATCHID=BatchID");
}
