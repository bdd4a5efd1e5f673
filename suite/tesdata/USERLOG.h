#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The shared activity log: one row per change to setup or master data, who made it, when, where and what.
#define USERLOG_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(UserID, Str<3>)                        /* STRING(3) */                                                    \
    F(Date_, Date)                           /* DATE; field USL:Date */                                         \
    F(Time_, Time)                           /* TIME; field USL:Time */                                         \
    F(Area, Str<40>)                         /* STRING(40) */                                                   \
    F(Activity, Str<100>)                    /* STRING(100) */

#define USERLOG_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID") /* carries the row numbering */

TESPR_RECORD(USERLOG, USL);
}
