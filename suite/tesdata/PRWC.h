#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One workers' compensation code (stored in capitals) and its description.
#define PRWC_FIELDS(F)                                                                                          \
    F(RECORDID, UShort)                      /* USHORT */                                                       \
    F(WCID, Str<8>)                          /* STRING(8) */                                                    \
    F(Description, Str<30>)                  /* STRING(30) */

#define PRWC_KEYS(K)                                                                                            \
    /* The prefix is the file's own name, so its keys live in PRWC_ (PRWC_::KEYWCID). */                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* numbers the rows the lists find again */                    \
    K(KEYWCID, Unique | NoCase, "WCID")

TESPR_RECORD(PRWC, PRWC_);
}
