#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One bank account of an employee paid by direct deposit; deductions and the full-amount setting name it by
// its row number.
#define PRDDEP_FIELDS(F)                                                                                        \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(RECORDID, ULong)                       /* ULONG; auto-numbered */                                         \
    F(BankName, Str<40>)                     /* STRING(40) */                                                   \
    F(Routing, Str<10>)                      /* STRING(10); blank or nine digits */                             \
    F(Account, Str<20>)                      /* STRING(20); stored whole, shown masked in lists */              \
    F(TYPE, Str<1>)                          /* STRING(1); "C" checking, "S" savings */                         \
    F(YTD, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(CURRENT, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(filler9, ULong)                        /* 4 bytes; unnamed, kept as found */

#define PRDDEP_KEYS(K)                                                                                          \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")                                                                  \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")

TESPR_RECORD(PRDDEP, PRDD);
}
