#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The equipment cost categories of the equipment module. Only the fields the time lines read are declared.
#define EQCODE_FIELDS(F) \
    F(filler1, Str<4>)          /* STRING(4); unnamed, kept as found */ \
    F(CategoryID, Str<10>)      /* STRING(10) */ \
    F(Description, Str<30>)     /* STRING(30) */

#define EQCODE_KEYS(K) \
    K(KEYCATEGORYID, Unique | NoCase, "CategoryID")

TESPR_RECORD(EQCODE, EQD);
}
