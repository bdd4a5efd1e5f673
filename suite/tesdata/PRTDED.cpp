#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTDED, PRTRD);
TESPR_OWNED_BY(PRTDED, PRTRANS, "TransID");
}
