#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The pay items of a pay package: each becomes one timesheet line, paid by its unit at its rate.
#define PRPAYITM_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(PAYPAKID, ULong)                       /* ULONG; PRPP:RECORDID of its package */                          \
    F(Description, Str<50>)                  /* STRING(50) */                                                   \
    F(RATE, Real)                            /* REAL; amount per unit */                                        \
    F(UNITNAME, Str<8>)                      /* STRING(8); "Hour", "Day", "Week" or "Mile" */                   \
    F(filler6, Byte)                         /* BYTE; unnamed, kept as found */                                 \
    F(PAYTYPE, ULong)                        /* ULONG; 0 salary, else PRO:RECORDID */                           \
    F(DETAILTYPE, Str<11>)                   /* STRING(11); "G/L Account" (or blank) or "Job" */                \
    F(GLAccount, Str<12>)                    /* STRING(12) */                                                   \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(CostCode, Str<14>)                     /* STRING(14); cost code and its cost-type letter */

#define PRPAYITM_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYPAYPAKID, Unique, "PAYPAKID", "RECORDID") /* a package's items in the order they were added */

TESPR_RECORD(PRPAYITM, PRPI);
}
