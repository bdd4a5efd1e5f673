#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PRTAXTBL.h"
namespace tespr {
// One row of a withholding table (bracket, Connecticut exemption or credit row) or a bracket of a locality;
// a locality's rows carry table number 0.
#define PRTAXITM_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(TableID, UShort)                       /* USHORT */                                                       \
    F(LOCALID, Str<5>)                       /* STRING(5) */                                                    \
    F(Minimum, Dec<9, 0>)                    /* DECIMAL(9,0) */                                                 \
    F(RATE, Real)                            /* REAL */                                                         \
    F(Type, Byte)                            /* BYTE */                                                         \
    F(AMOUNT, Dec<7, 2>)                     /* DECIMAL(7,2); 10000.00 = all federal tax deductible */          \
    F(filler8, Str<17>)                      /* STRING(17); unnamed, kept as found */                           \
    F(SecondaryTable, Byte)                  /* BYTE */

#define PRTAXITM_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* carries the row numbering */                                \
    K(KEYTABLEID, Duplicates, "TableID", "SecondaryTable", "Minimum")                                           \
    K(KEYLOCALID, Duplicates | NoCase, "LOCALID", "Minimum")

TESPR_RECORD(PRTAXITM, PRTI);
}
