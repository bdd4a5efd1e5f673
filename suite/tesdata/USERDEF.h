#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The prompts of the user-defined fields of a file, one row per file ("PREmp" holds the employee's).
// Kept by the suite; only the fields payroll reads or writes are declared.
#define USERDEF_FIELDS(F) \
    F(RECORDID, ULong)                       /* ULONG */ \
    F(File, Str<8>)                          /* STRING(8) */ \
    F(U1, Str<40>)                           /* STRING(40) */ \
    F(U2, Str<40>)                           /* STRING(40) */ \
    F(U3, Str<40>)                           /* STRING(40) */ \
    F(U4, Str<40>)                           /* STRING(40) */ \
    F(U5, Str<40>)                           /* STRING(40) */ \
    F(U6, Str<40>)                           /* STRING(40) */ \
    F(U7, Str<40>)                           /* STRING(40) */ \
    F(U8, Str<40>)                           /* STRING(40) */ \
    F(U9, Str<40>)                           /* STRING(40) */ \
    F(U10, Str<40>)                          /* STRING(40) */ \
    F(U11, Str<40>)                          /* STRING(40) */ \
    F(U12, Str<40>)                          /* STRING(40) */ \
    F(U13, Str<40>)                          /* STRING(40) */ \
    F(U14, Str<40>)                          /* STRING(40) */ \
    F(U15, Str<40>)                          /* STRING(40) */

#define USERDEF_KEYS(K) \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") \
    K(KEYFILE, Unique | NoCase, "File")

TESPR_RECORD(USERDEF, USD);
}
