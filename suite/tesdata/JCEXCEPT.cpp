#include "suite/tesdata/JCEXCEPT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCEXCEPT, JCE);
}
