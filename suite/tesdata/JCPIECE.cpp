#include "suite/tesdata/JCPIECE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCPIECE, JCPW);
}
