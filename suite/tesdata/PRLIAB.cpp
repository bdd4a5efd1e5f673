#include "suite/tesdata/PRLIAB.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRLIAB, PRL);
}
