#include "suite/tesdata/PRTRANS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTRANS, PRTR);
}
