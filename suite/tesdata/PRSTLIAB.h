#pragma once
#include "platform/data/Records.h"
namespace tespr {
// A state's general-liability rates for one liability code, with the state's own class code.
#define PRSTLIAB_FIELDS(F)                                                                                      \
    F(RECORDID, UShort)                      /* USHORT */                                                       \
    F(STATEID, Str<2>)                       /* STRING(2) */                                                    \
    F(LBID, Str<8>)                          /* STRING(8) */                                                    \
    F(StateLBCode, Str<20>)                  /* STRING(20) */                                                   \
    F(EMPLOYERRATE, Real)                    /* REAL */                                                         \
    F(EMPLOYEERATE, Real)                    /* REAL */

#define PRSTLIAB_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYSTATEID, Duplicates | NoCase, "STATEID")                                                               \
    K(KEYSTATELBID, Unique | NoCase, "STATEID", "LBID")

TESPR_RECORD(PRSTLIAB, PRSL);
}
