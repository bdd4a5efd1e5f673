#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Ledger accounts, kept by the ledger module.
// Only the fields payroll reads or writes are declared, at the offsets the ledger module gives them; the
// spans between are the ledger module's own.
#define GLMASTER_FIELDS(F)                                                                                      \
    F(filler1, Str<4>)                       /* STRING(4); unnamed, kept as found */                            \
    F(Account, Str<12>)                      /* STRING(12) */                                                   \
    F(Description, Str<40>)                  /* STRING(40) */                                                   \
    F(filler4, Str<48>)                      /* STRING(48); unnamed, kept as found */                           \
    F(NextCheckNo, Dec<15, 0>)               /* DECIMAL(15,0); next check number of a checking account */       \
    F(NextDepositNo, Dec<15, 0>)             /* DECIMAL(15,0); next voucher number of the direct-deposit cash account */

#define GLMASTER_KEYS(K)                                                                                        \
    K(KEYACCOUNT, Unique | NoCase, "Account")

TESPR_RECORD(GLMASTER, GLM);
}
