#include "suite/tesdata/JCWAGE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCWAGE, JCW);
}
