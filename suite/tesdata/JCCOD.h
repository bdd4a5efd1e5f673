#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The items of a job's change orders, kept by the job-cost module: a line that takes an item takes its
// cost code. Only the fields the time lines read are declared.
#define JCCOD_FIELDS(F) \
    F(JobID, Str<10>)           /* STRING(10) */ \
    F(COID, Long)               /* LONG; the item's change order in JCCOH */ \
    F(CODID, Long)              /* LONG; the item, a line's CODID */ \
    F(filler4, Str<14>)         /* STRING(14); unnamed, kept as found */ \
    F(CostCode, Str<14>)        /* STRING(14) */ \
    F(Budget, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(CostToDate, Dec<15, 2>)   /* DECIMAL(15,2) */

#define JCCOD_KEYS(K) \
    K(KEYCODID, Unique, "CODID") \
    K(KEYCOID, Duplicates, "COID", "CODID")

// The file's prefix JCCOD is also its name, so its keys live in namespace COD.
TESPR_RECORD(JCCOD, COD);
}
