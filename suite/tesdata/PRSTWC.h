#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// A state's workers' compensation rates for one compensation code, with the state's own class code.
struct PRSTWC {
    UShort RECORDID;                        // USHORT
    Str<2> STATEID;                         // STRING(2)
    Str<8> WCID;                            // STRING(8)
    Str<20> StateWCCode;                    // STRING(20)
    Real EMPLOYERRATE;                      // REAL
    Real EMPLOYEERATE;                      // REAL
};
TESPR_FILE(PRSTWC, PRSW, RECORDID, STATEID, WCID, StateWCCode, EMPLOYERRATE, EMPLOYEERATE);
TESPR_KEY(PRSTWC, PRSW, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRSTWC, PRSW, KEYSTATEID, Duplicates | NoCase, "STATEID");
TESPR_KEY(PRSTWC, PRSW, KEYSTATEWCID, Unique | NoCase, "STATEID", "WCID");
TESPR_KEY(PRSTWC, PRSW, KEYWCID, Duplicates | NoCase, "WCID");
}
