#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One billing craft of the dictionary with its default bill rate per hour.
#define PRBCRAFT_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(CRAFT, Str<5>)                         /* STRING(5) */                                                    \
    F(DESCRIPTION, Str<40>)                  /* STRING(40) */                                                   \
    F(filler4, Str<8>)                       /* STRING(8); unnamed, kept as found */                            \
    F(BILLRATE, Dec<15, 2>)                  /* DECIMAL(15,2) */

#define PRBCRAFT_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYCRAFT, Unique | NoCase, "CRAFT")

TESPR_RECORD(PRBCRAFT, PRBC);
}
