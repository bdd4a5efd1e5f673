#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// Ledger accounts, kept by the ledger module.
// Only the fields payroll reads or writes are declared, at the offsets the ledger module gives them; the
// spans between are the ledger module's own.
struct GLMASTER {
    Str<4> filler1;                         // STRING(4); unnamed, kept as found
    Str<12> Account;                        // STRING(12)
    Str<40> Description;                    // STRING(40)
    Str<48> filler4;                        // STRING(48); unnamed, kept as found
    Dec<15, 0> NextCheckNo;                 // DECIMAL(15,0); next check number of a checking account
    Dec<15, 0> NextDepositNo;               // DECIMAL(15,0); next voucher number of the direct-deposit cash account
};
TESPR_FILE(GLMASTER, GLM, filler1, Account, Description, filler4, NextCheckNo, NextDepositNo);
TESPR_KEY(GLMASTER, GLM, KEYACCOUNT, Unique | NoCase, "Account");
}
