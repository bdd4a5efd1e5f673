#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One certified payroll craft code with its default regular, overtime and premium hourly rates.
#define PRCERT_FIELDS(F)                                                                                        \
    F(RECORDID, UShort)                      /* USHORT */                                                       \
    F(CertifiedID, Str<8>)                   /* STRING(8) */                                                    \
    F(Description, Str<30>)                  /* STRING(30) */                                                   \
    F(REGULARRATE, Real)                     /* REAL */                                                         \
    F(OVERTIMERATE, Real)                    /* REAL */                                                         \
    F(PREMIUMRATE, Real)                     /* REAL */

#define PRCERT_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYCERTIFIEDID, Unique | NoCase, "CertifiedID")

TESPR_RECORD(PRCERT, PRC);
}
