#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The union transactions of a posted paycheck: one row per fringe of one union fringe table charged on the
// check, with the hours and rates behind it (82 bytes). The posting writes them, the union transaction
// window keeps them by hand; the stub builders read them by check, the union reports by check, employee
// and date. UnionID is the union fringe table (PRUT:TABLEID), not the union.
#define PRUNTRAN_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(TRANSID, ULong)                        /* ULONG; PRTR:TransID */                                          \
    F(CertifiedCraft, Str<8>)                /* STRING(8); PRC:CertifiedID */                                   \
    F(UnionID, UShort)                       /* USHORT; the union fringe table, PRUT:TABLEID */                 \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(FringeID, Str<5>)                      /* STRING(5); the fringe number as digits, "0" = cash fringe */    \
    F(POSTINGDATE, Date)                     /* DATE */                                                         \
    F(REGULARHOURS, Dec<5, 2>)               /* DECIMAL(5,2) */                                                 \
    F(REGULARRATE, Real)                     /* REAL */                                                         \
    F(OVERTIMEHOURS, Dec<5, 2>)              /* DECIMAL(5,2) */                                                 \
    F(OVERTIMERATE, Real)                    /* REAL */                                                         \
    F(PREMIUMHOURS, Dec<5, 2>)               /* DECIMAL(5,2) */                                                 \
    F(PREMIUMRATE, Real)                     /* REAL */                                                         \
    F(AMOUNT, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(PAIDBY, Str<8>)                        /* STRING(8); "Employer" or "Employee" */                          \
    F(Taxable, Byte)                         /* BYTE; 1 = taxable to the employee (the stubs) */                \
    F(CASHFRINGE, Byte)                      /* BYTE; 1 = employer-paid, paid to the employee in cash */        \
    F(CASHFRINGEID, Byte)                    /* BYTE; the fringe a cash fringe is totalled under on stubs */    \
    F(FringeNumber, Byte)                    /* BYTE; the fringe number (the stubs' lookup) */
#define PRUNTRAN_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYTRANSID, Duplicates, "TRANSID")                                                                        \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID", "POSTINGDATE")                                                   \
    K(KEYDATE, Duplicates, "POSTINGDATE")                                                                       \
    K(KEYTRANSUNIONFRINGE, Duplicates, "TRANSID", "UnionID", "FringeID")
TESPR_RECORD(PRUNTRAN, PRUNTR);
}
