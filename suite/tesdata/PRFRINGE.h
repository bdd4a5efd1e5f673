#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One kind of fringe benefit of the company: its ledger account, who pays it, tax treatment and stub label.
#define PRFRINGE_FIELDS(F)                                                                                      \
    F(FRINGEID, ULong)                       /* ULONG */                                                        \
    F(PAIDBY, Str<8>)                        /* STRING(8) */                                                    \
    F(PAIDTOEMPLOYEE, Byte)                  /* BYTE */                                                         \
    F(Description, Str<20>)                  /* STRING(20) */                                                   \
    F(Account, Str<12>)                      /* STRING(12) */                                                   \
    F(TAXABLE, Byte)                         /* BYTE */                                                         \
    F(WORKERSCOMP, Byte)                     /* BYTE */                                                         \
    F(filler8, Str<8>)                       /* STRING(8); unnamed, kept as found */                            \
    F(DEDNUMBER, Byte)                       /* BYTE */                                                         \
    F(CHECKSTUB, Byte)                       /* BYTE */                                                         \
    F(Abbreviation, Str<6>)                  /* STRING(6) */                                                    \
    F(WeeklyHourLimit, Dec<5, 2>)            /* DECIMAL(5,2) */                                                 \
    F(WeeklyDollarLimit, Dec<7, 2>)          /* DECIMAL(7,2) */

#define PRFRINGE_KEYS(K)                                                                                        \
    K(KEYFRINGEID, Unique, "FRINGEID")

TESPR_RECORD(PRFRINGE, PRF);
}
