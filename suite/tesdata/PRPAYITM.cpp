#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRPAYITM, PRPI);
TESPR_OWNED_BY(PRPAYITM, PRPAYPAK, "PAYPAKID=RECORDID");
}
