#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One certified payroll craft code with its default regular, overtime and premium hourly rates.
struct PRCERT {
    UShort RECORDID;                        // USHORT
    Str<8> CertifiedID;                     // STRING(8)
    Str<30> Description;                    // STRING(30)
    Real REGULARRATE;                       // REAL
    Real OVERTIMERATE;                      // REAL
    Real PREMIUMRATE;                       // REAL
};
TESPR_FILE(PRCERT, PRC, RECORDID, CertifiedID, Description, REGULARRATE, OVERTIMERATE, PREMIUMRATE);
TESPR_KEY(PRCERT, PRC, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRCERT, PRC, KEYCERTIFIEDID, Unique | NoCase, "CertifiedID");
}
