#include "suite/tesdata/PRTIMHDJ.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMHDJ, PRTHJ);
}
