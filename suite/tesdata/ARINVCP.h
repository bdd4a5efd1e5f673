#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The receivables module's commission payments: the part of one commission (ARINVC) that one distribution
// line of one posted check paid. Written outside payroll; payroll's commission reports only read it.
#define ARINVCP_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                       /* ULONG; receivables' own */                                      \
    F(CommissionID, ULong)                   /* ULONG; ARIC:CommissionID paid */                                \
    F(PRTransID, ULong)                      /* ULONG; PRTR:TransID of the paying check */                      \
    F(filler4, Str<2>)                       /* STRING(2); unnamed, kept as found */                            \
    F(AMOUNT, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(PRDetailID, ULong)                     /* ULONG; PRDET:DETAILID of the paying line */

#define ARINVCP_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYCOMMISSIONID, Duplicates, "CommissionID", "RecordID")                                                  \
    K(KEYPRDETAILID, Duplicates, "PRDetailID", "RecordID")

TESPR_RECORD(ARINVCP, ARICP);
}
