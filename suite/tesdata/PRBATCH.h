#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One payroll batch: its owner and security, the defaults of its timesheet entry and its repeating schedule.
struct PRBATCH {
    UShort BatchID;                         // USHORT
    Str<2> filler2;                         // STRING(2); unnamed, kept as found
    Str<10> UserID;                         // STRING(10)
    Str<25> Description;                    // STRING(25)
    Byte Secure;                            // BYTE
    Str<3> INUSE;                           // STRING(3)
    Byte PROOFED;                           // BYTE
    Byte REPEATING;                         // BYTE
    Dec<3, 0> FREQUENCY;                    // DECIMAL(3,0)
    Date DATELASTPOSTING;                   // DATE
    Short GRIDLINECOUNTER;                  // SHORT
    Str<11> DEFAULTDETAILTYPE;              // STRING(11)
    Str<1> DEFAULTTIMESHEETTYPE;            // STRING(1)
    Byte ALLOWOVERTIME;                     // BYTE
    Byte ALLOWPREMIUMTIME;                  // BYTE
    Byte CHANGEDEFAULTSTATE;                // BYTE
    Byte FREQUENCYTYPE;                     // BYTE
    Str<2> filler18;                        // STRING(2); unnamed, kept as found
    Byte DEFAULTTIMESHEETDATE;              // BYTE
    Byte filler20;                          // BYTE; unnamed, kept as found
    Byte filler21;                          // BYTE; unnamed, kept as found
    Byte DETAILSORTORDER;                   // BYTE
    Byte WARNOVERBUDGET;                    // BYTE
    ULong SortID;                           // ULONG
    Byte filler25;                          // BYTE; unnamed, kept as found
    Byte filler26;                          // BYTE; unnamed, kept as found
    UShort EQUIPMENTLOGBATCH;               // USHORT
    Byte filler28;                          // BYTE; unnamed, kept as found
    Byte WARNALREADYENTERED;                // BYTE
    Byte REMEMBERJOBID;                     // BYTE
    Byte REINSERT;                          // BYTE
    Byte FILTERCOSTCODES;                   // BYTE
};
TESPR_FILE(PRBATCH, PRB, BatchID, filler2, UserID, Description, Secure, INUSE, PROOFED, REPEATING, FREQUENCY,
           DATELASTPOSTING, GRIDLINECOUNTER, DEFAULTDETAILTYPE, DEFAULTTIMESHEETTYPE, ALLOWOVERTIME,
           ALLOWPREMIUMTIME, CHANGEDEFAULTSTATE, FREQUENCYTYPE, filler18, DEFAULTTIMESHEETDATE, filler20, filler21,
           DETAILSORTORDER, WARNOVERBUDGET, SortID, filler25, filler26, EQUIPMENTLOGBATCH, filler28,
           WARNALREADYENTERED, REMEMBERJOBID, REINSERT, FILTERCOSTCODES);
TESPR_KEY(PRBATCH, PRB, KEYBATCHID, Unique | AutoInc, "BatchID");  // a new batch takes the next number
TESPR_KEY(PRBATCH, PRB, KeySortID, Duplicates, "SortID");
}
