#pragma once
#include "suite/tesdata/Dictionary.h"
#include "suite/tesdata/PRUNHD.h"
namespace tespr {
// One union fringe benefit table with its prevailing wage rates; a job-specific table names a job and craft.
struct PRUNTABL {
    Str<10> UNIONID;                        // STRING(10); the union number as left-aligned text
    UShort TABLEID;                         // USHORT
    Str<30> Description;                    // STRING(30)
    Real REGULARRATE;                       // REAL
    Real OVERTIMERATE;                      // REAL
    Real PremiumRate;                       // REAL
    Str<10> JobID;                          // STRING(10)
    Str<8> CertID;                          // STRING(8)
    Byte filler9;                           // BYTE; unnamed, kept as found
};
TESPR_FILE(PRUNTABL, PRUT, UNIONID, TABLEID, Description, REGULARRATE, OVERTIMERATE, PremiumRate, JobID, CertID,
           filler9);
TESPR_KEY(PRUNTABL, PRUT, KEYTABLEID, Unique, "TABLEID");
TESPR_KEY(PRUNTABL, PRUT, KEYUNIONID, Duplicates | NoCase, "UNIONID", "TABLEID");
TESPR_KEY(PRUNTABL, PRUT, KEYJOBCERT, Duplicates | NoCase, "JobID", "CertID");
// A union's tables go with it; the union number is matched as the text the tables hold.
TESPR_OWNED_BY(PRUNTABL, PRUNHD, "UNIONID");
}
