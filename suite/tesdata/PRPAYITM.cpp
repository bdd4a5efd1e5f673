/*
 * Supplies the schema of the PRPAYITM record, under the same PRPI prefix its header declares.
 */
#include "suite/tesdata/PRPAYITM.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPAYITM, PRPI);
}
