#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The equipment of the equipment module, one row per piece of equipment. Only the fields the time lines
// and the reports read are declared; the rest of the record is kept as found.
#define EQHEADER_FIELDS(F) \
    F(filler1, Str<4>)          /* STRING(4); unnamed, kept as found */ \
    F(EquipmentID, Str<10>)     /* STRING(10) */ \
    F(Description, Str<40>)     /* STRING(40) */ \
    F(USAGEUNIT, Str<5>)        /* STRING(5); unit of usage, shown after the charge rate */ \
    F(Active, Byte)             /* BYTE; 0 = inactive: the line forms ask before taking it */ \
    F(CertID, Str<8>)           /* STRING(8); blank = no certified craft */ \
    F(ChargeRate, Dec<15, 2>)   /* DECIMAL(15,2); default rate of an equipment charge */ \
    F(ClassCode, Str<30>)       /* STRING(30); the site's class code (DROPLIST "EQH Class Code") */

#define EQHEADER_KEYS(K) \
    K(KEYEQUIPMENTID, Unique | NoCase, "EquipmentID")

TESPR_RECORD(EQHEADER, EQH);
}
