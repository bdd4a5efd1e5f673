#include "suite/tesdata/LIMLIST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(LIMLIST, LL);
}
