#include "suite/tesdata/JCMANAGER.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(JCMANAGER, JCM);
}
