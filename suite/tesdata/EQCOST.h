#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The charge kinds of equipment by cost category: the record id is the equipment id (10 characters)
// followed by the category (10). Only the fields the time lines read are declared.
#define EQCOST_FIELDS(F) \
    F(filler1, Str<4>)          /* STRING(4); unnamed, kept as found */ \
    F(RecordID, Str<20>)        /* STRING(20); equipment id, then cost category */ \
    F(ChargeKind, Str<1>)       /* STRING(1); 'M' or 'B' = a meter reading is taken */

#define EQCOST_KEYS(K) \
    K(KEYRECORDID, Unique | NoCase, "RecordID")

TESPR_RECORD(EQCOST, EQC);
}
