#include "suite/tesdata/IMAGES.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(IMAGES, IMG);
}
