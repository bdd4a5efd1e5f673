#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One distribution-code translation entry of a timesheet import device: an outside code and the ledger
// account, job and cost code, or equipment and category it stands for.
#define PRTIMX_FIELDS(F)                                                                                        \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(PRLIMITID, ULong)                      /* ULONG */                                                        \
    F(ImportCode, Str<50>)                   /* STRING(50) */                                                   \
    F(TYPE, Str<11>)                         /* STRING(11) */                                                   \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(CostCode, Str<14>)                     /* STRING(14) */                                                   \
    F(EquipmentID, Str<10>)                  /* STRING(10) */                                                   \
    F(Category, Str<10>)                     /* STRING(10) */                                                   \
    F(GLAccount, Str<12>)                    /* STRING(12) */

#define PRTIMX_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYPRLIMITID, Duplicates, "PRLIMITID", "ImportCode")                                                      \
    K(KEYIMPORTCODE, Duplicates | NoCase, "ImportCode", "PRLIMITID")

TESPR_RECORD(PRTIMX, PRTX);
}
