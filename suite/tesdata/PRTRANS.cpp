#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PRTRANS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTRANS, PRTR);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(IMAGES, PRTRANS, "Type='PRTrans'", "NUMERICID=TransID");
TESPR_OWNED_BY(PRDETAIL, PRTRANS, "TransID");
TESPR_OWNED_BY(PRTDED, PRTRANS, "TransID");
TESPR_OWNED_BY(PRTFRNG, PRTRANS, "TransID");
TESPR_OWNED_BY(PRUNTRAN, PRTRANS, "TransID");
}
