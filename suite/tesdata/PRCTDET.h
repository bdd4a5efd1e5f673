#pragma once
#include "suite/tesdata/Dictionary.h"
#include "suite/tesdata/PRCTABLE.h"
namespace tespr {
// One craft of a billing craft table with its description and bill rate in that table.
struct PRCTDET {
    ULong RECORDID;                         // ULONG
    Str<5> Craft;                           // STRING(5)
    Str<5> TABLEID;                         // STRING(5)
    Str<40> Description;                    // STRING(40)
    Str<8> filler5;                         // STRING(8); unnamed, kept as found
    Dec<15, 2> BILLRATE;                    // DECIMAL(15,2)
};
TESPR_FILE(PRCTDET, PRCTD, RECORDID, Craft, TABLEID, Description, filler5, BILLRATE);
TESPR_KEY(PRCTDET, PRCTD, KEYRECORDID, Unique | AutoInc, "RECORDID");  // numbers the rows the lists find again
TESPR_KEY(PRCTDET, PRCTD, KEYTABLEID, Unique | NoCase, "TABLEID", "Craft");
TESPR_KEY(PRCTDET, PRCTD, KEYCRAFT, Duplicates | NoCase, "Craft");
TESPR_OWNED_BY(PRCTDET, PRCTABLE, "TABLEID=TableID");
}
