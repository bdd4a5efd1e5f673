#include "suite/tesdata/PRCHIST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA_WITH(PRCHIST, PRCH, PRCPRINT_FIELDS, PRCPRINT_KEYS);
}
