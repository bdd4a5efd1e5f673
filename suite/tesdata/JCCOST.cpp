#include "suite/tesdata/JCCOST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCCOST, JCC);
}
