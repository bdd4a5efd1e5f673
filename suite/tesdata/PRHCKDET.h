#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The deduction and employer-accrual lines of a handwritten check ('H' header); amounts are entered, not
// computed. A line is an accrual when its PRDED entry is.
#define PRHCKDET_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG; auto-numbered */                                         \
    F(TIMESHEETID, Long)                     /* LONG; PRTH:TimesheetID of the check */                          \
    F(EmployeeID, UShort)                    /* USHORT; PRTH:EmployeeID of the check */                         \
    F(DESCRIPTION, Str<30>)                  /* STRING(30); PRD:Description */                                  \
    F(AMOUNT, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(DEDNUMBER, UShort)                     /* USHORT; PRD:DEDNUMBER */

#define PRHCKDET_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYTIMESHEETID, Duplicates, "TIMESHEETID")

TESPR_RECORD(PRHCKDET, PRHCD);
}
