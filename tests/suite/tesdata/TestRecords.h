// Records declared the way the dictionary's file headers declare theirs, for the data layer's tests.
#pragma once

#include "platform/data/Records.h"

namespace tespr {

// A small file with every kind of key: unique case-insensitive, duplicates with a descending part,
// and an auto-increment number.
#define TSTITEM_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                                                                                          \
    F(Code, Str<4>)                                                                                             \
    F(Name, Str<20>)                                                                                            \
    F(EffDate, Date)                                                                                            \
    F(Amount, Dec<9, 2>)                                                                                        \
    F(Hours, std::array<Dec<7, 2>, 3>)                                                                          \
    F(filler1, Str<6>)

// KEYCODE ignores case, so "ab01" and "AB01" are the same code and the second one is refused. The
// minus in "-EffDate" turns only that part round: within one Name a forward walk meets 1 March
// before 1 January, while the names themselves still rise. Rows may agree in both parts of
// KEYNAMEDATE, and the walk tests count on it: a page can end in the middle of such a group, and
// paging on must neither repeat nor skip a row.
#define TSTITEM_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYCODE, Unique | NoCase, "Code")                                                                         \
    K(KEYNAMEDATE, Duplicates, "Name", "-EffDate")

// The macro is given only the record's name and the prefix its keys are reached by, as in
// TSTI::KEYCODE, so the FIELDS and KEYS lists must be defined above it under this same name.
TESPR_RECORD(TSTITEM, TSTI);

// Lines owned by an item: numbered per item.
#define TSTLINE_FIELDS(F)                                                                                       \
    F(Code, Str<4>)                                                                                             \
    F(LineNo, Long)                                                                                             \
    F(Text, Str<10>)

#define TSTLINE_KEYS(K)                                                                                         \
    K(KEYCODELINE, Unique | AutoInc, "Code", "LineNo")

TESPR_RECORD(TSTLINE, TSTL);

// The timesheet batch record's layout: 89 bytes, fillers where the record has unused spans.
#define TSTBATCH_FIELDS(F)                                                                                      \
    F(BatchID, UShort)                                                                                          \
    F(filler2, std::array<Byte, 2>)                                                                             \
    F(UserID, Str<10>)                                                                                          \
    F(Description, Str<25>)                                                                                     \
    F(Secure, Byte)                                                                                             \
    F(INUSE, Str<3>)                                                                                            \
    F(PROOFED, Byte)                                                                                            \
    F(REPEATING, Byte)                                                                                          \
    F(FREQUENCY, Dec<3, 0>)                                                                                     \
    F(DATELASTPOSTING, Date)                                                                                    \
    F(GRIDLINECOUNTER, Short)                                                                                   \
    F(DEFAULTDETAILTYPE, Str<11>)                                                                               \
    F(DEFAULTTIMESHEETTYPE, Str<1>)                                                                             \
    F(ALLOWOVERTIME, Byte)                                                                                      \
    F(ALLOWPREMIUMTIME, Byte)                                                                                   \
    F(CHANGEDEFAULTSTATE, Byte)                                                                                 \
    F(FREQUENCYTYPE, Byte)                                                                                      \
    F(filler18, std::array<Byte, 2>)                                                                            \
    F(DEFAULTTIMESHEETDATE, Byte)                                                                               \
    F(filler20, Byte)                                                                                           \
    F(filler21, Byte)                                                                                           \
    F(DETAILSORTORDER, Byte)                                                                                    \
    F(WARNOVERBUDGET, Byte)                                                                                     \
    F(SortID, ULong)                                                                                            \
    F(filler25, Byte)                                                                                           \
    F(filler26, Byte)                                                                                           \
    F(EQUIPMENTLOGBATCH, UShort)                                                                                \
    F(filler28, Byte)                                                                                           \
    F(WARNALREADYENTERED, Byte)                                                                                 \
    F(REMEMBERJOBID, Byte)                                                                                      \
    F(REINSERT, Byte)                                                                                           \
    F(FILTERCOSTCODES, Byte)

// BatchID is a UShort, which leaves the automatic numbering at most 65535 values above zero.
// SortID allows duplicates, so several batches can share one value and it can't be used to find a
// single batch.
#define TSTBATCH_KEYS(K)                                                                                        \
    K(KEYBATCHID, Unique | AutoInc, "BatchID")                                                                  \
    K(KeySortID, Duplicates, "SortID")

// The 89 bytes can be checked from the list: the strings take 50, the single bytes and byte arrays
// 23, the three short integers 6 and SortID 4. That makes 83 and leaves 6 for FREQUENCY and
// DATELASTPOSTING together. A field added, dropped or widened moves every field after it, so a
// filler has to give up or take on the same number of bytes.
TESPR_RECORD(TSTBATCH, TSTB);

} // namespace tespr
