#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The values offered by the suite's editable drop lists, one row per value of a named list ("PRE
// Classification"), each with the colour lists show it in (0 = none). Kept by the suite's drop-list editor.
#define DROPLIST_FIELDS(F) \
    F(RECORDID, ULong)                       /* ULONG */ \
    F(FIELDNAME, Str<20>)                    /* STRING(20) */ \
    F(STRINGVAL, Str<50>)                    /* STRING(50) */ \
    F(COLOR, Long)                           /* LONG; 0 = none */

#define DROPLIST_KEYS(K) \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") \
    K(KEYFIELDNAME, Duplicates | NoCase, "FIELDNAME", "STRINGVAL")

TESPR_RECORD(DROPLIST, DPL);
}
