#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The suite's stored pictures and attachments: one row per file attached to a row of another file, found by
// the attaching kind ("Employee" for the photograph, "PREmp" for an employee's attachments) and number.
// Kept by the suite's attachment store. A batch of rows is closed by one more row whose RANGEID holds the
// first and last record id of the batch ("12:17"), for the store to take in their files at once.
#define IMAGES_FIELDS(F) \
    F(RECORDID, ULong)                       /* ULONG */ \
    F(Type, Str<15>)                         /* STRING(15) */ \
    F(NUMERICID, Long)                       /* LONG */ \
    F(TEXTID, Str<20>)                       /* STRING(20); a text key of the owner, left empty here */ \
    F(CAPTION, Str<50>)                      /* STRING(50) */ \
    F(IMAGETYPE, Str<10>)                    /* STRING(10) */ \
    F(FILENAME, Str<250>)                    /* STRING(250) */ \
    F(RANGEID, Str<20>)                      /* STRING(20); "first:last" on a batch's closing row */ \
    F(FILEDATE, Date)                        /* DATE */ \
    F(FILETIME, Time)                        /* TIME */

#define IMAGES_KEYS(K) \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") \
    K(KEYTYPENUMERICID, Duplicates | NoCase, "Type", "NUMERICID", "CAPTION")

TESPR_RECORD(IMAGES, IMG);
}
