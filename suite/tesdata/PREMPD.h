#pragma once
#include "suite/tesdata/Dictionary.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One standard deduction or employer accrual assigned to an employee: rate, limits, period amounts, direct
// deposit account and the payables vendors and batches.
// Which of the eight period amounts before YEAR are QUARTER1 to QUARTER4 is our choice: the last four.
struct PREMPD {
    ULong RECORDID;                         // ULONG
    UShort EmployeeID;                      // USHORT
    UShort DedNumber;                       // USHORT
    ULong PRIORITY;                         // ULONG
    Str<20> DEDDESCRIPTION;                 // STRING(20)
    Str<6> ABBREVIATION;                    // STRING(6)
    Str<1> filler7;                         // STRING(1); unnamed, kept as found
    Real RATE;                              // REAL
    Byte filler9;                           // BYTE; unnamed, kept as found; a new row starts with these five flags set
    Byte filler10;                          // BYTE; unnamed, kept as found
    Byte filler11;                          // BYTE; unnamed, kept as found
    Byte filler12;                          // BYTE; unnamed, kept as found
    Byte filler13;                          // BYTE; unnamed, kept as found
    Dec<15, 2> filler14;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler15;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler16;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler17;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> QUARTER1;                    // DECIMAL(15,2)
    Dec<15, 2> QUARTER2;                    // DECIMAL(15,2)
    Dec<15, 2> QUARTER3;                    // DECIMAL(15,2)
    Dec<15, 2> QUARTER4;                    // DECIMAL(15,2)
    Dec<15, 2> YEAR;                        // DECIMAL(15,2)
    Dec<15, 2> LIMIT;                       // DECIMAL(15,2)
    Byte IGNOREEXEMPTFLAGS;                 // BYTE
    Dec<15, 2> NOTTOEXCEED;                 // DECIMAL(15,2)
    Dec<15, 2> MONTHLYLIMIT;                // DECIMAL(15,2)
    Str<5> filler27;                        // STRING(5); unnamed, kept as found
    Str<1> DirectDepAccountType;            // STRING(1)
    ULong DirectDepAccountID;               // ULONG
    Dec<15, 2> filler30;                    // DECIMAL(15,2); unnamed, kept as found
    Str<56> filler31;                       // STRING(56); unnamed, kept as found
    ULong VENDORID;                         // ULONG
    UShort APBATCHID;                       // USHORT
    Byte APCREATENEW;                       // BYTE
    ULong MATCHVENDORID;                    // ULONG
    UShort MATCHAPBATCHID;                  // USHORT
    Byte MATCHAPCREATENEW;                  // BYTE
    Dec<7, 2> filler38;                     // DECIMAL(7,2); unnamed, kept as found; read by an outside export
    Str<1> filler39;                        // STRING(1); unnamed, kept as found
    Dec<15, 2> NETLIMIT;                    // DECIMAL(15,2)
    Byte PERCENTOFCURRENTNET;               // BYTE
};
TESPR_FILE(PREMPD, PRED, RECORDID, EmployeeID, DedNumber, PRIORITY, DEDDESCRIPTION, ABBREVIATION, filler7, RATE,
           filler9, filler10, filler11, filler12, filler13, filler14, filler15, filler16, filler17, QUARTER1,
           QUARTER2, QUARTER3, QUARTER4, YEAR, LIMIT, IGNOREEXEMPTFLAGS, NOTTOEXCEED, MONTHLYLIMIT, filler27,
           DirectDepAccountType, DirectDepAccountID, filler30, filler31, VENDORID, APBATCHID, APCREATENEW,
           MATCHVENDORID, MATCHAPBATCHID, MATCHAPCREATENEW, filler38, filler39, NETLIMIT, PERCENTOFCURRENTNET);
TESPR_KEY(PREMPD, PRED, KEYRECORDID, Unique | AutoInc, "RECORDID");
TESPR_KEY(PREMPD, PRED, KEYEMPLOYEEID, Duplicates, "EmployeeID");
TESPR_KEY(PREMPD, PRED, KEYEMPLOYEEDED, Duplicates, "EmployeeID", "DedNumber");
TESPR_KEY(PREMPD, PRED, KEYEMPLOYEEPRIORITY, Duplicates, "EmployeeID", "PRIORITY");
TESPR_KEY(PREMPD, PRED, KEYPRIORITY, Duplicates, "PRIORITY");
TESPR_KEY(PREMPD, PRED, KEYDEDNUMBER, Duplicates, "DedNumber");
TESPR_OWNED_BY(PREMPD, PREMP, "EmployeeID");
}
