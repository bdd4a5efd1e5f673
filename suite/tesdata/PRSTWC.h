#pragma once
#include "platform/data/Records.h"
namespace tespr {
// A state's workers' compensation rates for one compensation code, with the state's own class code.
#define PRSTWC_FIELDS(F)                                                                                        \
    F(RECORDID, UShort)                      /* USHORT */                                                       \
    F(STATEID, Str<2>)                       /* STRING(2) */                                                    \
    F(WCID, Str<8>)                          /* STRING(8) */                                                    \
    F(StateWCCode, Str<20>)                  /* STRING(20) */                                                   \
    F(EMPLOYERRATE, Real)                    /* REAL */                                                         \
    F(EMPLOYEERATE, Real)                    /* REAL */

#define PRSTWC_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYSTATEID, Duplicates | NoCase, "STATEID")                                                               \
    K(KEYSTATEWCID, Unique | NoCase, "STATEID", "WCID")                                                         \
    K(KEYWCID, Duplicates | NoCase, "WCID")

TESPR_RECORD(PRSTWC, PRSW);
}
