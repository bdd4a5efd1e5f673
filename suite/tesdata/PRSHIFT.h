#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Shift differentials: how an hourly worker's regular, overtime and premium rates change for the hours of
// one shift. Employees and timesheet lines store the shift's code.
#define PRSHIFT_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(ShiftID, Str<5>)                       /* STRING(5) */                                                    \
    F(Description, Str<50>)                  /* STRING(50) */                                                   \
    F(TYPE, Byte)                            /* BYTE; 0 amount added, 1 percent added, 2 flat rate */           \
    F(REGULARAMOUNT, Dec<7, 2>)              /* DECIMAL(7,2) */                                                 \
    F(OVERTIMEAMOUNT, Dec<7, 2>)             /* DECIMAL(7,2) */                                                 \
    F(PREMIUMAMOUNT, Dec<7, 2>)              /* DECIMAL(7,2) */                                                 \
    F(PERCENT, Real)                         /* REAL */

#define PRSHIFT_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYSHIFTID, Unique | NoCase, "ShiftID") /* callers expect one shift per code */

TESPR_RECORD(PRSHIFT, PRSH);
}
