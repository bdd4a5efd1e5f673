// Records declared the way the dictionary's file headers declare theirs, for the data layer's tests.
#pragma once

#include "suite/tesdata/Dictionary.h"

namespace tespr {

// A small file with every kind of key: unique case-insensitive, duplicates with a descending part,
// and an auto-increment number.
struct TSTITEM {
    ULong RecordID;
    Str<4> Code;
    Str<20> Name;
    Date EffDate;
    Dec<9, 2> Amount;
    std::array<Dec<7, 2>, 3> Hours;
    Str<6> filler1;
};
TESPR_FILE(TSTITEM, TSTI, RecordID, Code, Name, EffDate, Amount, Hours, filler1);
TESPR_KEY(TSTITEM, TSTI, KEYRECORDID, Unique | AutoInc, "RecordID");
TESPR_KEY(TSTITEM, TSTI, KEYCODE, Unique | NoCase, "Code");
TESPR_KEY(TSTITEM, TSTI, KEYNAMEDATE, Duplicates, "Name", "-EffDate");

// Lines owned by an item: numbered per item.
struct TSTLINE {
    Str<4> Code;
    Long LineNo;
    Str<10> Text;
};
TESPR_FILE(TSTLINE, TSTL, Code, LineNo, Text);
TESPR_KEY(TSTLINE, TSTL, KEYCODELINE, Unique | AutoInc, "Code", "LineNo");
TESPR_OWNED_BY(TSTLINE, TSTITEM, "Code");

// The timesheet batch record's layout: 89 bytes, fillers where the record has unused spans.
struct PRBATCH {
    UShort BatchID;
    std::array<Byte, 2> filler2;
    Str<10> UserID;
    Str<25> Description;
    Byte Secure;
    Str<3> INUSE;
    Byte PROOFED;
    Byte REPEATING;
    Dec<3, 0> FREQUENCY;
    Date DATELASTPOSTING;
    Short GRIDLINECOUNTER;
    Str<11> DEFAULTDETAILTYPE;
    Str<1> DEFAULTTIMESHEETTYPE;
    Byte ALLOWOVERTIME;
    Byte ALLOWPREMIUMTIME;
    Byte CHANGEDEFAULTSTATE;
    Byte FREQUENCYTYPE;
    std::array<Byte, 2> filler18;
    Byte DEFAULTTIMESHEETDATE;
    Byte filler20;
    Byte filler21;
    Byte DETAILSORTORDER;
    Byte WARNOVERBUDGET;
    ULong SortID;
    Byte filler25;
    Byte filler26;
    UShort EQUIPMENTLOGBATCH;
    Byte filler28;
    Byte WARNALREADYENTERED;
    Byte REMEMBERJOBID;
    Byte REINSERT;
    Byte FILTERCOSTCODES;
};
TESPR_FILE(PRBATCH, PRB, BatchID, filler2, UserID, Description, Secure, INUSE, PROOFED, REPEATING, FREQUENCY,
           DATELASTPOSTING, GRIDLINECOUNTER, DEFAULTDETAILTYPE, DEFAULTTIMESHEETTYPE, ALLOWOVERTIME,
           ALLOWPREMIUMTIME, CHANGEDEFAULTSTATE, FREQUENCYTYPE, filler18, DEFAULTTIMESHEETDATE, filler20, filler21,
           DETAILSORTORDER, WARNOVERBUDGET, SortID, filler25, filler26, EQUIPMENTLOGBATCH, filler28,
           WARNALREADYENTERED, REMEMBERJOBID, REINSERT, FILTERCOSTCODES);
TESPR_KEY(PRBATCH, PRB, KEYBATCHID, Unique | AutoInc, "BatchID");
TESPR_KEY(PRBATCH, PRB, KeySortID, Duplicates, "SortID");

} // namespace tespr
