#include "suite/tesdata/NOTES.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(NOTES, NOTE);
}
