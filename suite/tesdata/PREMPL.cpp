#include "suite/tesdata/PREMPL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMPL, PREL);
}
