#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The ledger's balance of each account in each fiscal period, moved on by every journal row posted.
#define GLBAL_FIELDS(F)                                                                                         \
    F(Account, Str<12>)                      /* STRING(12) */                                                   \
    F(FiscalPeriod, UShort)                  /* USHORT */                                                       \
    F(Balance, Dec<15, 2>)                   /* DECIMAL(15,2) */
#define GLBAL_KEYS(K)                                                                                           \
    K(KEYACCOUNTFP, Unique | NoCase, "Account", "FiscalPeriod")
// The file registers under its own name as prefix ("GLBAL:Balance"); its keys are in GLB.
TESPR_RECORD(GLBAL, GLB);
}
