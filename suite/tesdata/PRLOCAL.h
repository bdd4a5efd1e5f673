#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One locality: a city, county, school district or other local income tax of a state, with its ledger account
// and the payables vendor and batch the withheld tax is paid through.
struct PRLOCAL {
    ULong filler1;                          // ULONG; unnamed, kept as found
    Str<5> LocalID;                         // STRING(5)
    Str<2> StateID;                         // STRING(2)
    Str<20> LocalName;                      // STRING(20)
    Str<15> TaxID;                          // STRING(15)
    Str<12> WithholdingAccount;             // STRING(12)
    Str<1> TaxBase;                         // STRING(1)
    Byte Cumulative;                        // BYTE
    Dec<15, 2> WTDTax;                      // DECIMAL(15,2)
    Byte NoStateTax;                        // BYTE
    ULong TAXVENDORID;                      // ULONG
    UShort TAXBATCH;                        // USHORT
    Byte TAXCREATENEW;                      // BYTE
    Byte TAXTYPE;                           // BYTE
    Byte W2BOX14;                           // BYTE
};
TESPR_FILE(PRLOCAL, PRLO, filler1, LocalID, StateID, LocalName, TaxID, WithholdingAccount, TaxBase, Cumulative,
           WTDTax, NoStateTax, TAXVENDORID, TAXBATCH, TAXCREATENEW, TAXTYPE, W2BOX14);
TESPR_KEY(PRLOCAL, PRLO, KEYLOCALID, Unique | NoCase, "LocalID");
TESPR_KEY(PRLOCAL, PRLO, KEYSTATEID, Duplicates | NoCase, "StateID", "LocalID");
}
