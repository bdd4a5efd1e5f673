#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PRCTABLE.h"
namespace tespr {
// One craft of a billing craft table with its description and bill rate in that table.
#define PRCTDET_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(Craft, Str<5>)                         /* STRING(5) */                                                    \
    F(TABLEID, Str<5>)                       /* STRING(5) */                                                    \
    F(Description, Str<40>)                  /* STRING(40) */                                                   \
    F(filler5, Str<8>)                       /* STRING(8); unnamed, kept as found */                            \
    F(BILLRATE, Dec<15, 2>)                  /* DECIMAL(15,2) */

#define PRCTDET_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYTABLEID, Unique | NoCase, "TABLEID", "Craft")                                                          \
    K(KEYCRAFT, Duplicates | NoCase, "Craft")

TESPR_RECORD(PRCTDET, PRCTD);
}
