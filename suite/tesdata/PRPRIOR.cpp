/*
 * Supplies the schema of the PRPRIOR record, under the same PRP prefix its header declares.
 */
#include "suite/tesdata/PRPRIOR.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPRIOR, PRP);
}
