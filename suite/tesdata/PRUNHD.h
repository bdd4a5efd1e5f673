#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One labour union: number, name, address, telephone numbers and contact person.
#define PRUNHD_FIELDS(F)                                                                                        \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(UNIONID, UShort)                       /* USHORT */                                                       \
    F(Description, Str<30>)                  /* STRING(30) */                                                   \
    F(Address1, Str<40>)                     /* STRING(40) */                                                   \
    F(Address2, Str<40>)                     /* STRING(40) */                                                   \
    F(City, Str<20>)                         /* STRING(20) */                                                   \
    F(State, Str<2>)                         /* STRING(2) */                                                    \
    F(Zip, Str<10>)                          /* STRING(10) */                                                   \
    F(filler9, Str<60>)                      /* STRING(60); unnamed, kept as found; two fields kept by other modules */ \
    F(Phone, Str<20>)                        /* STRING(20) */                                                   \
    F(Fax, Str<20>)                          /* STRING(20) */                                                   \
    F(Contact, Str<30>)                      /* STRING(30) */                                                   \
    F(filler13, Str<60>)                     /* STRING(60); unnamed, kept as found */

#define PRUNHD_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYUNIONID, Unique, "UNIONID")

TESPR_RECORD(PRUNHD, PRUH);
}
