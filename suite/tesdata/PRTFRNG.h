#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The fringes of a posted pay transaction, one row per fringe taken; written by the posting service.
#define PRTFRNG_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(TransID, Long)                         /* LONG */                                                         \
    F(FringeID, Short)                       /* SHORT; PRF:FRINGEID */                                          \
    F(AMOUNT, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(MatchAmount, Dec<15, 2>)               /* DECIMAL(15,2); the employer's share when both pay */            \
    F(PaidBy, Str<8>)                        /* STRING(8); "Employer" or "Employee" */                          \
    F(Taxable, Byte)                         /* BYTE */
#define PRTFRNG_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYTRANSID, Duplicates, "TransID", "FringeID")
TESPR_RECORD(PRTFRNG, PRTF);
}
