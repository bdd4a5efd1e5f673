#include "suite/tesdata/JCCODE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCCODE, JCD);
}
