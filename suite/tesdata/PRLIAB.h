#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One general-liability code and its description.
#define PRLIAB_FIELDS(F)                                                                                        \
    F(RECORDID, UShort)                      /* USHORT */                                                       \
    F(LBID, Str<8>)                          /* STRING(8) */                                                    \
    F(Description, Str<30>)                  /* STRING(30) */

#define PRLIAB_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYLBID, Unique | NoCase, "LBID")

TESPR_RECORD(PRLIAB, PRL);
}
