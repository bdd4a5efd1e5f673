#pragma once
#include "suite/tesdata/Dictionary.h"
#include "suite/tesdata/PRUNTABL.h"
namespace tespr {
// One fringe benefit line of a union fringe table: how the fringe is earned, its rates, who pays it, its tax
// treatment, the deduction that takes the employee's share and the payables vendor and batch.
struct PRUNDET {
    ULong RECORDID;                         // ULONG
    UShort TABLEID;                         // USHORT
    Byte FRINGEID;                          // BYTE
    Str<1> TYPE;                            // STRING(1); W, H, F, P or R
    Real RATE;                              // REAL
    Real OVERTIMERATE;                      // REAL
    Real PREMIUMRATE;                       // REAL
    Str<8> PAIDBY;                          // STRING(8)
    Byte PAIDTOEMPLOYEE;                    // BYTE
    Byte TAXABLE;                           // BYTE
    Byte WORKERSCOMP;                       // BYTE
    Byte filler12;                          // BYTE; unnamed, kept as found
    Byte DEDNUMBER;                         // BYTE
    Dec<5, 2> WEEKLYHOURLIMIT;              // DECIMAL(5,2)
    Dec<7, 2> WEEKLYDOLLARLIMIT;            // DECIMAL(7,2)
    Str<4> filler16;                        // STRING(4); unnamed, kept as found
    Real filler17;                          // REAL; unnamed, kept as found; second rate of the copy list
    Str<24> filler18;                       // STRING(24); unnamed, kept as found
    ULong VENDORID;                         // ULONG
    UShort APBATCHID;                       // USHORT
};
TESPR_FILE(PRUNDET, PRUD, RECORDID, TABLEID, FRINGEID, TYPE, RATE, OVERTIMERATE, PREMIUMRATE, PAIDBY,
           PAIDTOEMPLOYEE, TAXABLE, WORKERSCOMP, filler12, DEDNUMBER, WEEKLYHOURLIMIT, WEEKLYDOLLARLIMIT, filler16,
           filler17, filler18, VENDORID, APBATCHID);
TESPR_KEY(PRUNDET, PRUD, KEYRECORDID, Unique | AutoInc, "RECORDID");
TESPR_KEY(PRUNDET, PRUD, KEYTABLEID, Duplicates, "TABLEID", "FRINGEID");
TESPR_OWNED_BY(PRUNDET, PRUNTABL, "TABLEID");
}
