#include "suite/tesdata/PRALE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRALE, PRA);
}
