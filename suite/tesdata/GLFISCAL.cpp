#include "suite/tesdata/GLFISCAL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(GLFISCAL, GLF);
}
