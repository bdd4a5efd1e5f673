#include "suite/tesdata/EQBATCH.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(EQBATCH, EQB);
}
