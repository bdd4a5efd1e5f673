#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The equipment module's usage log batches. Payroll reads only the number and the description, to let a
// timesheet batch name the log batch that receives its equipment time; the rest is kept as found.
#define EQBATCH_FIELDS(F)                                                                                       \
    F(BATCHID, UShort)                       /* USHORT */                                                       \
    F(filler2, Str<12>)                      /* STRING(12); unnamed, kept as found */                           \
    F(DESCRIPTION, Str<25>)                  /* STRING(25) */

#define EQBATCH_KEYS(K)                                                                                         \
    K(KEYBATCHID, Unique, "BATCHID")

TESPR_RECORD(EQBATCH, EQB);
}
