#include "suite/tesdata/PREMPHST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPHST, PREH);
}
