#include "suite/tesdata/PRLOCAL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRLOCAL, PRLO);
}
