#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One workers' compensation code (stored in capitals) and its description.
struct PRWC {
    UShort RECORDID;                        // USHORT
    Str<8> WCID;                            // STRING(8)
    Str<30> Description;                    // STRING(30)
};
TESPR_FILE(PRWC, PRWC, RECORDID, WCID, Description);
TESPR_KEY(PRWC, PRWC, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRWC, PRWC, KEYWCID, Unique | NoCase, "WCID");
}
