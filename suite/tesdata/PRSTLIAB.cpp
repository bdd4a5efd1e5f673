/*
 * Builds the PRSTLIAB schema under prefix PRSL from its header's lists.
 */
#include "suite/tesdata/PRSTLIAB.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRSTLIAB, PRSL);
}
