#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Members of the "List" selections of saved definitions, one row per member: the owner kind and id, the
// list kind, and the member as text or as a number.
#define LIMLIST_FIELDS(F)                                                                                       \
    F(RecordID, Long)                        /* LONG */                                                         \
    F(LimitFile, Str<10>)                    /* STRING(10): "PRLimits" for a PRLIMITS definition */             \
    F(LimitID, ULong)                        /* ULONG */                                                        \
    F(ListName, Str<20>)                     /* STRING(20): the list kind ("EmployeeID", "JobID", ...) */       \
    F(StringValue, Str<30>)                  /* STRING(30) */                                                   \
    F(NumericValue, Long)                    /* LONG */

#define LIMLIST_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYLIMIT, Duplicates | NoCase, "LimitFile", "LimitID", "ListName")                                        \
    K(KEYNUMERIC, Duplicates | NoCase, "LimitFile", "LimitID", "ListName", "NumericValue")                      \
    K(KEYSTRING, Duplicates | NoCase, "LimitFile", "LimitID", "ListName", "StringValue")

TESPR_RECORD(LIMLIST, LL);
}
