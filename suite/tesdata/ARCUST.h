#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The receivables customers a line can be billed to. Only the fields payroll reads are declared.
#define ARCUST_FIELDS(F) \
    F(CUSTOMERID, ULong)        /* ULONG */ \
    F(CUSTOMERNAME, Str<50>)    /* STRING(50) */

#define ARCUST_KEYS(K) \
    K(KEYCUSTOMERID, Unique, "CUSTOMERID")

TESPR_RECORD(ARCUST, ARC);
}
