#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The union fringes of a posted pay transaction, per fringe of the line's union table; the stub builders
// read them by transaction, the union reports by employee.
#define PRUNTRAN_FIELDS(F)                                                                                      \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(TransID, Long)                         /* LONG */                                                         \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(FRINGEID, Str<5>)                      /* STRING(5); the fringe number as text, "0" = cash fringe */      \
    F(AMOUNT, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(PaidBy, Str<8>)                        /* STRING(8); "Employer" or "Employee" */                          \
    F(Taxable, Byte)                         /* BYTE; 1 = taxable to the employee */                            \
    F(FringeNumber, Byte)                    /* BYTE */                                                         \
    F(TableID, UShort)                       /* USHORT; the union table of the lines */                         \
    F(Hours, Dec<7, 2>)                      /* DECIMAL(7,2); hours the fringe was figured on */                \
    F(PeriodEndDate, Date)                   /* DATE */
#define PRUNTRAN_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYTRANSID, Duplicates, "TransID")                                                                        \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID", "PeriodEndDate")
TESPR_RECORD(PRUNTRAN, PRUNTR);
}
