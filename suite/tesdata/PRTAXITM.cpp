#include "suite/tesdata/PRTAXITM.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRTAXITM, PRTI);
// A table's rows carry no locality; a locality's carry table 0.
}
