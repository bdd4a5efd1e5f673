#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One document on file for an employee, with its effective and expiry dates; the timesheet warns of those
// about to expire.
#define EXPIRE_FIELDS(F)                                                                                        \
    F(EXPIREID, UShort)                      /* USHORT */                                                       \
    F(filler2, ULong)                        /* 4 of 8 unnamed bytes, kept as found */                          \
    F(filler3, ULong)                        /* the other 4 */                                                  \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(Document, Str<20>)                     /* STRING(20) */                                                   \
    F(EFFECTIVEDATE, Date)                   /* DATE */                                                         \
    F(Carrier, Str<30>)                      /* STRING(30) */                                                   \
    F(EXPIREDATE, Date)                      /* DATE; none = never expires */                                   \
    F(PolicyNumber, Str<20>)                 /* STRING(20) */                                                   \
    F(CERTIFICATE, Byte)                     /* BYTE */                                                         \
    F(filler11, Str<16>)                     /* 16 unnamed bytes, kept as found */                              \
    F(Memo_, Memo)                           /* MEMO; field EXP:Memo */

#define EXPIRE_KEYS(K)                                                                                          \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")

TESPR_RECORD(EXPIRE, EXP);
}
