#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One standard deduction or employer accrual assigned to an employee: rate, limits, period amounts, direct
// deposit account and the payables vendors and batches.
// Which of the eight period amounts before YEAR are QUARTER1 to QUARTER4 is our choice: the last four.
#define PREMPD_FIELDS(F)                                                                                        \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(DedNumber, UShort)                     /* USHORT */                                                       \
    F(PRIORITY, ULong)                       /* ULONG */                                                        \
    F(DEDDESCRIPTION, Str<20>)               /* STRING(20) */                                                   \
    F(ABBREVIATION, Str<6>)                  /* STRING(6) */                                                    \
    F(filler7, Str<1>)                       /* STRING(1); unnamed, kept as found */                            \
    F(RATE, Real)                            /* REAL */                                                         \
    F(filler9, Byte)                         /* BYTE; unnamed, kept as found; a new row starts with these five flags set */ \
    F(filler10, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler11, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler12, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler13, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler14, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler15, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler16, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler17, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(QUARTER1, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER2, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER3, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER4, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YEAR, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(LIMIT, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(IGNOREEXEMPTFLAGS, Byte)               /* BYTE */                                                         \
    F(NOTTOEXCEED, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(MONTHLYLIMIT, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(filler27, Str<5>)                      /* STRING(5); unnamed, kept as found */                            \
    F(DirectDepAccountType, Str<1>)          /* STRING(1) */                                                    \
    F(DirectDepAccountID, ULong)             /* ULONG */                                                        \
    F(filler30, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler31, Str<56>)                     /* STRING(56); unnamed, kept as found */                           \
    F(VENDORID, ULong)                       /* ULONG */                                                        \
    F(APBATCHID, UShort)                     /* USHORT */                                                       \
    F(APCREATENEW, Byte)                     /* BYTE */                                                         \
    F(MATCHVENDORID, ULong)                  /* ULONG */                                                        \
    F(MATCHAPBATCHID, UShort)                /* USHORT */                                                       \
    F(MATCHAPCREATENEW, Byte)                /* BYTE */                                                         \
    F(filler38, Dec<7, 2>)                   /* DECIMAL(7,2); unnamed, kept as found; read by an outside export */ \
    F(filler39, Str<1>)                      /* STRING(1); unnamed, kept as found */                            \
    F(NETLIMIT, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(PERCENTOFCURRENTNET, Byte)             /* BYTE */

#define PREMPD_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")                                                                  \
    K(KEYEMPLOYEEDED, Duplicates, "EmployeeID", "DedNumber")                                                    \
    K(KEYEMPLOYEEPRIORITY, Duplicates, "EmployeeID", "PRIORITY")                                                \
    K(KEYPRIORITY, Duplicates, "PRIORITY")                                                                      \
    K(KEYDEDNUMBER, Duplicates, "DedNumber")

TESPR_RECORD(PREMPD, PRED);
}
