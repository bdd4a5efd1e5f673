#pragma once
#include "suite/tesdata/PRCPRINT.h"
namespace tespr {
// The check history: a copy of every print record written.
TESPR_RECORD_WITH(PRCHIST, PRCH, PRCPRINT_FIELDS, PRCPRINT_KEYS);
}
