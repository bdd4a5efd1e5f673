/*
 * Builds the three test records' schemas and ties TSTLINE to TSTITEM through Code.
 */
#include "tests/suite/tesdata/TestRecords.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(TSTITEM, TSTI);
TESPR_SCHEMA(TSTLINE, TSTL);
TESPR_OWNED_BY(TSTLINE, TSTITEM, "Code");
TESPR_SCHEMA(TSTBATCH, TSTB);
}
