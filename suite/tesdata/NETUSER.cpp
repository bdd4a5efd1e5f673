#include "suite/tesdata/NETUSER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(NETUSER, NET);
}
