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
// The prefix is the file's own name, so its keys live in PRWC_ (PRWC_::KEYWCID).
TESPR_KEY(PRWC, PRWC_, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRWC, PRWC_, KEYWCID, Unique | NoCase, "WCID");
}
