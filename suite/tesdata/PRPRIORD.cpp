/*
 * Supplies the schema of the PRPRIORD record, under the same PRPD prefix its header declares.
 */
#include "suite/tesdata/PRPRIORD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPRIORD, PRPD);
}
