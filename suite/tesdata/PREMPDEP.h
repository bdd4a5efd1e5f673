#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One dependant or other covered individual of an employee, with the months of health coverage.
#define PREMPDEP_FIELDS(F)                                                                                          \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                           \
    F(RECORDID, ULong)                       /* ULONG */                                                            \
    F(FirstName, Str<20>)                    /* STRING(20) */                                                       \
    F(MiddleInitial, Str<1>)                 /* STRING(1) */                                                        \
    F(LastName, Str<20>)                     /* STRING(20) */                                                       \
    F(Relationship, Str<20>)                 /* STRING(20) */                                                       \
    F(BIRTHDATE, Date)                       /* DATE */                                                             \
    F(SSN, Str<11>)                          /* STRING(11); the nine digits */                                      \
    F(COMMENTS, Str<1000>)                   /* STRING(1000) */                                                     \
    F(CoverageMonths, Str<13>)               /* STRING(13); "X" all year, else blank and twelve month flags */

#define PREMPDEP_KEYS(K)                                                                                            \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                    \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")

TESPR_RECORD(PREMPDEP, PREP);
}
