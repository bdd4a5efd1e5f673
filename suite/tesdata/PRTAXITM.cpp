#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTAXITM, PRTI);
TESPR_OWNED_BY(PRTAXITM, PRTAXTBL, "TableID=TABLEID");
}
