/*
 * Builds the PRSTWC schema under prefix PRSW from its header's lists.
 */
#include "suite/tesdata/PRSTWC.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSTWC, PRSW);
}
