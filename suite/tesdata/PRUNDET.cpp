#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTABL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRUNDET, PRUD);
TESPR_OWNED_BY(PRUNDET, PRUNTABL, "TABLEID");
}
