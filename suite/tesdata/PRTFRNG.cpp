/*
 * Builds the PRTFRNG schema under prefix PRTF from its header's lists.
 */
#include "suite/tesdata/PRTFRNG.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTFRNG, PRTF);
}
