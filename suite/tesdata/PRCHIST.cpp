#include "suite/tesdata/PRCHIST.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA_WITH(PRCHIST, PRCH, PRINT_RECORD_FIELDS, PRCHIST_KEYS);

PRCHIST historyOf(const PRCPRINT& record)
{
    PRCHIST copy{};
    fromImage(copy, toImage(record));
    copy.RecordID = 0;
    return copy;
}
}
