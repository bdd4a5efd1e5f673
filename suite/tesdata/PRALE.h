#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The other members of the employer's aggregated large-employer group, listed on Form 1094-C Part IV.
#define PRALE_FIELDS(F)                                                                                         \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(filler2, Str<4>)                       /* 4 bytes; unnamed, kept as found */                              \
    F(Name, Str<50>)                         /* STRING(50) */                                                   \
    F(EIN, Str<10>)                          /* STRING(10) */

#define PRALE_KEYS(K)                                                                                           \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")

TESPR_RECORD(PRALE, PRA);
}
