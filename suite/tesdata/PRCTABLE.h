#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One billing craft table: a named set of crafts with the bill rates of the jobs that name it.
struct PRCTABLE {
    ULong RECORDID;                         // ULONG
    Str<5> TableID;                         // STRING(5)
    Str<40> Description;                    // STRING(40)
};
TESPR_FILE(PRCTABLE, PRCT, RECORDID, TableID, Description);
TESPR_KEY(PRCTABLE, PRCT, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRCTABLE, PRCT, KEYTABLEID, Unique | NoCase, "TableID");
}
