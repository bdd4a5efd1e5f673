#include "suite/tesdata/PRPRIORF.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPRIORF, PRPF);
}
