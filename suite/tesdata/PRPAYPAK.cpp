#include "suite/tesdata/PRPAYPAK.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPAYPAK, PRPP);
}
