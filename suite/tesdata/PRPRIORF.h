#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One employee's figures of one fringe benefit for one earnings year, as figure pairs by quarter and year.
#define PRPRIORF_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(EARNINGSYEAR, UShort)                  /* USHORT */                                                       \
    F(FringeID, Byte)                        /* BYTE */                                                         \
    F(QUARTER1, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER1USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(QUARTER2, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER2USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(QUARTER3, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER3USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(QUARTER4, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER4USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YEAR, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(YEARUSER, Dec<15, 2>)                  /* DECIMAL(15,2) */

#define PRPRIORF_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")                                                                  \
    K(KEYEMPLOYEEYEAR, Duplicates, "EMPLOYEEID", "EARNINGSYEAR")

TESPR_RECORD(PRPRIORF, PRPF);
}
