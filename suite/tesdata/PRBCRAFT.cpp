#include "suite/tesdata/PRBCRAFT.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRBCRAFT, PRBC);
}
