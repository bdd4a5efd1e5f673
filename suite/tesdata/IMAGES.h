#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The suite's stored pictures and attachments: one row per file attached to a row of another file, found by
// the attaching kind ("Employee" for the photograph, "PREmp" for an employee's attachments) and number.
// Kept by the suite's attachment store; only the fields payroll reads or writes are declared.
#define IMAGES_FIELDS(F) \
    F(RECORDID, ULong)                       /* ULONG */ \
    F(Type, Str<15>)                         /* STRING(15) */ \
    F(NUMERICID, Long)                       /* LONG */ \
    F(CAPTION, Str<50>)                      /* STRING(50) */ \
    F(IMAGETYPE, Str<10>)                    /* STRING(10) */ \
    F(FILENAME, Str<250>)                    /* STRING(250) */ \
    F(FILEDATE, Date)                        /* DATE */ \
    F(FILETIME, Time)                        /* TIME */

#define IMAGES_KEYS(K) \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") \
    K(KEYTYPENUMERICID, Duplicates | NoCase, "Type", "NUMERICID", "CAPTION")

TESPR_RECORD(IMAGES, IMG);
}
