#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One kind of fringe benefit of the company: its ledger account, who pays it, tax treatment and stub label.
struct PRFRINGE {
    ULong FRINGEID;                         // ULONG
    Str<8> PAIDBY;                          // STRING(8)
    Byte PAIDTOEMPLOYEE;                    // BYTE
    Str<20> Description;                    // STRING(20)
    Str<12> Account;                        // STRING(12)
    Byte TAXABLE;                           // BYTE
    Byte WORKERSCOMP;                       // BYTE
    Str<8> filler8;                         // STRING(8); unnamed, kept as found
    Byte DEDNUMBER;                         // BYTE
    Byte CHECKSTUB;                         // BYTE
    Str<6> Abbreviation;                    // STRING(6)
    Dec<5, 2> WeeklyHourLimit;              // DECIMAL(5,2)
    Dec<7, 2> WeeklyDollarLimit;            // DECIMAL(7,2)
};
TESPR_FILE(PRFRINGE, PRF, FRINGEID, PAIDBY, PAIDTOEMPLOYEE, Description, Account, TAXABLE, WORKERSCOMP, filler8,
           DEDNUMBER, CHECKSTUB, Abbreviation, WeeklyHourLimit, WeeklyDollarLimit);
TESPR_KEY(PRFRINGE, PRF, KEYFRINGEID, Unique, "FRINGEID");
}
