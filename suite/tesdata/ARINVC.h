#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The receivables module's sales commissions, one row per commission earned by an employee on an invoice.
// Kept by the receivables module; only the fields payroll reads are declared.
#define ARINVC_FIELDS(F)                                                                                        \
    F(CommissionID, Long)                    /* LONG */                                                         \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(Paid, Byte)                            /* BYTE; 1 = paid to the employee */                               \
    F(COMMISSIONAMOUNT, Dec<15, 2>)          /* DECIMAL(15,2) */

#define ARINVC_KEYS(K)                                                                                          \
    K(KEYCOMMISSIONID, Unique, "CommissionID")                                                                  \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")

TESPR_RECORD(ARINVC, ARIC);
}
