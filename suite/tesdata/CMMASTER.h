#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The contact manager's entities (customers, vendors, employees ...): the name, address and phones the
// contact manager shows. Kept by the suite; only the fields payroll keeps equal to the employee are declared.
#define CMMASTER_FIELDS(F) \
    F(RECORDID, ULong)                       /* ULONG */ \
    F(ENTITYTYPE, Str<10>)                   /* STRING(10); "E" for an employee */ \
    F(ENTITYID, Long)                        /* LONG */ \
    F(ENTITYNAME, Str<50>)                   /* STRING(50) */ \
    F(DISPLAYNAME, Str<40>)                  /* STRING(40) */ \
    F(ADDRESS1, Str<50>)                     /* STRING(50) */ \
    F(ADDRESS2, Str<50>)                     /* STRING(50) */ \
    F(CITY, Str<30>)                         /* STRING(30) */ \
    F(STATE, Str<2>)                         /* STRING(2) */ \
    F(ZIP, Str<10>)                          /* STRING(10) */ \
    F(PHONE, Str<20>)                        /* STRING(20) */ \
    F(PHONE2, Str<20>)                       /* STRING(20) */ \
    F(EMAIL, Str<60>)                        /* STRING(60) */

#define CMMASTER_KEYS(K) \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") \
    K(KEYENTITYID, Duplicates | NoCase, "ENTITYTYPE", "ENTITYID")

TESPR_RECORD(CMMASTER, CMM);
}
