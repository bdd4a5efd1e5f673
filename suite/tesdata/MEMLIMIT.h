#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Each user's favourite saved definitions: one row per user and definition, with the family's favourites
// name and the title the definition had when it was added.
#define MEMLIMIT_FIELDS(F)                                                                                      \
    F(RecordID, Long)                        /* LONG */                                                         \
    F(LimitID, ULong)                        /* ULONG */                                                        \
    F(UserID, Str<10>)                       /* STRING(10) */                                                   \
    F(LimitFile, Str<12>)                    /* STRING(12): "PRLimits" */                                       \
    F(ReportName, Str<30>)                   /* STRING(30) */                                                   \
    F(ReportTitle, Str<40>)                  /* STRING(40) */

#define MEMLIMIT_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYLIMIT, Duplicates | NoCase, "LimitFile", "LimitID", "UserID")

TESPR_RECORD(MEMLIMIT, ML);
}
