#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One locality: a city, county, school district or other local income tax of a state, with its ledger account
// and the payables vendor and batch the withheld tax is paid through.
#define PRLOCAL_FIELDS(F)                                                                                       \
    F(filler1, ULong)                        /* ULONG; unnamed, kept as found */                                \
    F(LocalID, Str<5>)                       /* STRING(5) */                                                    \
    F(StateID, Str<2>)                       /* STRING(2) */                                                    \
    F(LocalName, Str<20>)                    /* STRING(20) */                                                   \
    F(TaxID, Str<15>)                        /* STRING(15) */                                                   \
    F(WithholdingAccount, Str<12>)           /* STRING(12) */                                                   \
    F(TaxBase, Str<1>)                       /* STRING(1) */                                                    \
    F(Cumulative, Byte)                      /* BYTE */                                                         \
    F(WTDTax, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(NoStateTax, Byte)                      /* BYTE */                                                         \
    F(TAXVENDORID, ULong)                    /* ULONG */                                                        \
    F(TAXBATCH, UShort)                      /* USHORT */                                                       \
    F(TAXCREATENEW, Byte)                    /* BYTE */                                                         \
    F(TAXTYPE, Byte)                         /* BYTE */                                                         \
    F(W2BOX14, Byte)                         /* BYTE */

#define PRLOCAL_KEYS(K)                                                                                         \
    K(KEYLOCALID, Unique | NoCase, "LocalID")                                                                   \
    K(KEYSTATEID, Duplicates | NoCase, "StateID", "LocalID")

TESPR_RECORD(PRLOCAL, PRLO);
}
