#include "suite/tesdata/GLBANK.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(GLBANK, GLBK);
}
