#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPAYPAK, PRPP);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(PRPAYITM, PRPAYPAK, "PAYPAKID=RECORDID");
}
