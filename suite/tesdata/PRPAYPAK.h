#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Pay packages: named sets of pay items a timesheet takes over in one step.
#define PRPAYPAK_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG; employees and items refer to it */                       \
    F(Description, Str<50>)                  /* STRING(50) */

#define PRPAYPAK_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")

TESPR_RECORD(PRPAYPAK, PRPP);
}
