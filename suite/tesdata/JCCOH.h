#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The change orders of a job, kept by the job-cost module. Only the fields the time lines read are declared.
#define JCCOH_FIELDS(F) \
    F(JobID, Str<10>)           /* STRING(10) */ \
    F(COID, Long)               /* LONG; the change order */ \
    F(ChangeOrder, Str<10>)     /* STRING(10); the number lines carry */ \
    F(filler4, Str<15>)         /* STRING(15); unnamed, kept as found */ \
    F(Description, Str<60>)     /* STRING(60) */

#define JCCOH_KEYS(K) \
    K(KEYCOID, Unique, "COID") \
    K(KEYJOBID, Duplicates | NoCase, "JobID", "ChangeOrder")

// The file's prefix JCCOH is also its name, so its keys live in namespace COH.
TESPR_RECORD(JCCOH, COH);
}
