#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNHD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNTABL, PRUT);
TESPR_OWNED_BY(PRUNTABL, PRUNHD, "UNIONID");
}
