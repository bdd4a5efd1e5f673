#include "suite/tesdata/PRCHIST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA_WITH(PRCHIST, PRCH, PRINT_RECORD_FIELDS, PRCHIST_KEYS);

PRCHIST historyOf(const PRCPRINT& record)
{
    // Member by member: the two share their fields, so no image is made and parsed again for each check.
    PRCHIST copy{};
#define TESPR_HISTORY_COPY_(Name, ...) copy.Name = record.Name;
    PRINT_RECORD_FIELDS(TESPR_HISTORY_COPY_)
#undef TESPR_HISTORY_COPY_
    copy.RecordID = 0;
    return copy;
}
}
