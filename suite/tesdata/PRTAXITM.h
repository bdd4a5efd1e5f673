#pragma once
#include "suite/tesdata/Dictionary.h"
#include "suite/tesdata/PRTAXTBL.h"
namespace tespr {
// One row of a withholding table (bracket, Connecticut exemption or credit row) or a bracket of a locality;
// a locality's rows carry table number 0.
struct PRTAXITM {
    ULong RECORDID;                         // ULONG
    UShort TableID;                         // USHORT
    Str<5> LOCALID;                         // STRING(5)
    Dec<9, 0> Minimum;                      // DECIMAL(9,0)
    Real RATE;                              // REAL
    Byte Type;                              // BYTE
    Dec<7, 2> AMOUNT;                       // DECIMAL(7,2); 10000.00 = all federal tax deductible
    Str<17> filler8;                        // STRING(17); unnamed, kept as found
    Byte SecondaryTable;                    // BYTE
};
TESPR_FILE(PRTAXITM, PRTI, RECORDID, TableID, LOCALID, Minimum, RATE, Type, AMOUNT, filler8, SecondaryTable);
TESPR_KEY(PRTAXITM, PRTI, KEYRECORDID, Unique | AutoInc, "RECORDID");  // carries the row numbering
TESPR_KEY(PRTAXITM, PRTI, KEYTABLEID, Duplicates, "TableID", "SecondaryTable", "Minimum");
TESPR_KEY(PRTAXITM, PRTI, KEYLOCALID, Duplicates | NoCase, "LOCALID", "Minimum");
TESPR_OWNED_BY(PRTAXITM, PRTAXTBL, "TableID=TABLEID");
}
