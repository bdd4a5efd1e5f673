#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The installation record: one row, read first in file order. Only the fields payroll reads are declared.
#define CONTROL_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(Installation, Str<20>)                 /* STRING(20); the installation's name, copied into POSTLOG */    \
    F(Serial, Str<20>)                       /* STRING(20); installation serial, read by site options */       \
    F(SystemPassword, Str<20>)               /* STRING(20) */

#define CONTROL_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")

TESPR_RECORD(CONTROL, CTRL);
}
