#include "suite/tesdata/USERFILE.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(USERFILE, USR);
}
