#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One billing craft of the dictionary with its default bill rate per hour.
struct PRBCRAFT {
    ULong RECORDID;                         // ULONG
    Str<5> CRAFT;                           // STRING(5)
    Str<40> DESCRIPTION;                    // STRING(40)
    Str<8> filler4;                         // STRING(8); unnamed, kept as found
    Dec<15, 2> BILLRATE;                    // DECIMAL(15,2)
};
TESPR_FILE(PRBCRAFT, PRBC, RECORDID, CRAFT, DESCRIPTION, filler4, BILLRATE);
TESPR_KEY(PRBCRAFT, PRBC, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRBCRAFT, PRBC, KEYCRAFT, Unique | NoCase, "CRAFT");
}
