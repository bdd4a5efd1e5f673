#include "suite/tesdata/JCHEADER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCHEADER, JCH);
}
