/*
 * Builds the PRTIMDET schema, prefix PRTD; PRTIMDETALIAS reuses the same record.
 */
#include "suite/tesdata/PRTIMDET.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTIMDET, PRTD);
}
