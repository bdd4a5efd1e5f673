#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One billing craft table: a named set of crafts with the bill rates of the jobs that name it.
#define PRCTABLE_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(TableID, Str<5>)                       /* STRING(5) */                                                    \
    F(Description, Str<40>)                  /* STRING(40) */

#define PRCTABLE_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYTABLEID, Unique | NoCase, "TableID")

TESPR_RECORD(PRCTABLE, PRCT);
}
