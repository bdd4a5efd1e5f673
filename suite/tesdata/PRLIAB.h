#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One general-liability code and its description.
struct PRLIAB {
    UShort RECORDID;                        // USHORT
    Str<8> LBID;                            // STRING(8)
    Str<30> Description;                    // STRING(30)
};
TESPR_FILE(PRLIAB, PRL, RECORDID, LBID, Description);
TESPR_KEY(PRLIAB, PRL, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRLIAB, PRL, KEYLBID, Unique | NoCase, "LBID");
}
