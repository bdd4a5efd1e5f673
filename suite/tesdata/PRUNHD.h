#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One labour union: number, name, address, telephone numbers and contact person.
struct PRUNHD {
    ULong RECORDID;                         // ULONG
    UShort UNIONID;                         // USHORT
    Str<30> Description;                    // STRING(30)
    Str<40> Address1;                       // STRING(40)
    Str<40> Address2;                       // STRING(40)
    Str<20> City;                           // STRING(20)
    Str<2> State;                           // STRING(2)
    Str<10> Zip;                            // STRING(10)
    Str<60> filler9;                        // STRING(60); unnamed, kept as found; two fields kept by other modules
    Str<20> Phone;                          // STRING(20)
    Str<20> Fax;                            // STRING(20)
    Str<30> Contact;                        // STRING(30)
    Str<60> filler13;                       // STRING(60); unnamed, kept as found
};
TESPR_FILE(PRUNHD, PRUH, RECORDID, UNIONID, Description, Address1, Address2, City, State, Zip, filler9, Phone, Fax,
           Contact, filler13);
TESPR_KEY(PRUNHD, PRUH, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRUNHD, PRUH, KEYUNIONID, Unique, "UNIONID");
}
