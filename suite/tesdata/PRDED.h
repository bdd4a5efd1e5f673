#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One standard deduction or employer accrual by number: its calculation, limit, tax exemptions, employer match,
// W-2 codes and the payables vendors and batches it is paid through.
// Other modules keep fields in the unnamed spans; where the three single bytes sit around ACCRUAL is our choice.
struct PRDED {
    UShort DEDNUMBER;                       // USHORT
    Str<25> DESCRIPTION;                    // STRING(25)
    Str<6> ABBREVIATION;                    // STRING(6)
    Str<12> GLACCOUNT;                      // STRING(12)
    Str<16> TYPE;                           // STRING(16); the method as its text, e.g. "Flat Amount"
    Dec<15, 2> LIMIT;                       // DECIMAL(15,2)
    Str<10> LIMITBASE;                      // STRING(10); "Gross" or "Deduction"
    Byte EXEMPTFEDTAX;                      // BYTE
    Byte EXEMPTSS;                          // BYTE
    Byte EXEMPTMC;                          // BYTE
    Byte EXEMPTFEDUNEMP;                    // BYTE
    Byte EXEMPTSTATETAX;                    // BYTE
    Byte EXEMPTSTATEUNEMP;                  // BYTE
    Byte EXEMPTWORKCOMP;                    // BYTE
    Byte EXEMPTLIABILITY;                   // BYTE
    Byte EXEMPTLOCALTAX;                    // BYTE
    Byte EXEMPTDISABILITY;                  // BYTE
    Str<16> filler18;                       // STRING(16); unnamed, kept as found
    Byte CERTPRASSESSMENT;                  // BYTE
    Byte DIRECTDEPOSIT;                     // BYTE
    Byte EMPLOYERMATCH;                     // BYTE
    Str<8> filler22;                        // STRING(8); unnamed, kept as found
    Real MATCHLIMIT;                        // REAL
    Byte MATCHLIMITTYPE;                    // BYTE; bit 0 dollar amount, bit 1 year to date
    Str<17> filler25;                       // STRING(17); unnamed, kept as found
    Str<12> MATCHGLACCOUNT;                 // STRING(12)
    Str<24> filler27;                       // STRING(24); unnamed, kept as found
    Str<2> BOX12CODE;                       // STRING(2)
    Byte REDUCELIMIT;                       // BYTE
    Byte SECTION125;                        // BYTE
    Dec<5, 1> MATCHPERCENT;                 // DECIMAL(5,1)
    ULong VENDORID;                         // ULONG
    UShort APBATCHID;                       // USHORT
    Byte APCREATENEW;                       // BYTE
    ULong MATCHVENDORID;                    // ULONG
    UShort MATCHAPBATCHID;                  // USHORT
    Byte MATCHAPCREATENEW;                  // BYTE
    Byte filler38;                          // BYTE; unnamed, kept as found
    Byte ACCRUAL;                           // BYTE
    Byte filler40;                          // BYTE; unnamed, kept as found
    Byte filler41;                          // BYTE; unnamed, kept as found
    Str<2> BOX12EMPLOYERCODE;               // STRING(2)
    Str<20> BOX14DESCRIPTION;               // STRING(20)
    Str<20> BOX14EMPLOYERDESCRIPTION;       // STRING(20)
};
TESPR_FILE(PRDED, PRD, DEDNUMBER, DESCRIPTION, ABBREVIATION, GLACCOUNT, TYPE, LIMIT, LIMITBASE, EXEMPTFEDTAX,
           EXEMPTSS, EXEMPTMC, EXEMPTFEDUNEMP, EXEMPTSTATETAX, EXEMPTSTATEUNEMP, EXEMPTWORKCOMP, EXEMPTLIABILITY,
           EXEMPTLOCALTAX, EXEMPTDISABILITY, filler18, CERTPRASSESSMENT, DIRECTDEPOSIT, EMPLOYERMATCH, filler22,
           MATCHLIMIT, MATCHLIMITTYPE, filler25, MATCHGLACCOUNT, filler27, BOX12CODE, REDUCELIMIT, SECTION125,
           MATCHPERCENT, VENDORID, APBATCHID, APCREATENEW, MATCHVENDORID, MATCHAPBATCHID, MATCHAPCREATENEW,
           filler38, ACCRUAL, filler40, filler41, BOX12EMPLOYERCODE, BOX14DESCRIPTION, BOX14EMPLOYERDESCRIPTION);
TESPR_KEY(PRDED, PRD, KEYDEDNUMBER, Unique, "DEDNUMBER");
}
