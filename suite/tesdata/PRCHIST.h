#pragma once
#include "suite/tesdata/PRCPRINT.h"
namespace tespr {
// The check history: a copy of every check print record written, in the print record's layout, with a
// record id of its own. It only grows; a check run's copies go with the run when it is undone.
#define PRCHIST_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")
TESPR_RECORD_WITH(PRCHIST, PRCH, PRINT_RECORD_FIELDS, PRCHIST_KEYS);

// The history copy of a print record: every field but the record id, which the history file numbers.
PRCHIST historyOf(const PRCPRINT& record);
}
