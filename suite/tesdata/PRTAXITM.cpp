#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTAXITM, PRTI);
// A table's rows carry no locality; a locality's carry table 0.
TESPR_OWNED_BY(PRTAXITM, PRTAXTBL, "TableID=TABLEID", "LOCALID=''");
TESPR_OWNED_BY(PRTAXITM, PRLOCAL, "LOCALID=LocalID", "TableID=0");
}
