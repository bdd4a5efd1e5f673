/*
 * Builds the PRTDED schema under prefix PRTRD from its header's lists.
 */
#include "suite/tesdata/PRTDED.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTDED, PRTRD);
}
