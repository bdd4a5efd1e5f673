#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// A state's general-liability rates for one liability code, with the state's own class code.
struct PRSTLIAB {
    UShort RECORDID;                        // USHORT
    Str<2> STATEID;                         // STRING(2)
    Str<8> LBID;                            // STRING(8)
    Str<20> StateLBCode;                    // STRING(20)
    Real EMPLOYERRATE;                      // REAL
    Real EMPLOYEERATE;                      // REAL
};
TESPR_FILE(PRSTLIAB, PRSL, RECORDID, STATEID, LBID, StateLBCode, EMPLOYERRATE, EMPLOYEERATE);
TESPR_KEY(PRSTLIAB, PRSL, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRSTLIAB, PRSL, KEYSTATEID, Duplicates | NoCase, "STATEID");
TESPR_KEY(PRSTLIAB, PRSL, KEYSTATELBID, Unique | NoCase, "STATEID", "LBID");
}
