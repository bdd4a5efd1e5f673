#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// The shared activity log: one row per change to setup or master data, who made it, when, where and what.
struct USERLOG {
    ULong RecordID;                         // ULONG
    Str<3> UserID;                          // STRING(3)
    Date Date_;                             // DATE; field USL:Date
    Time Time_;                             // TIME; field USL:Time
    Str<40> Area;                           // STRING(40)
    Str<100> Activity;                      // STRING(100)
};
TESPR_FILE(USERLOG, USL, RecordID, UserID, Date_, Time_, Area, Activity);
TESPR_KEY(USERLOG, USL, KEYRECORDID, Unique | AutoInc, "RecordID");  // carries the row numbering
}
