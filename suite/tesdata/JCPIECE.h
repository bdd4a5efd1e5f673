#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The job-cost module's piece rates of an employee on a job cost code. Kept by the job-cost module; read only
// here.
#define JCPIECE_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(JOBCOSTID, Str<24>)                    /* STRING(24); the cost code's record id (JCC:RECORDID) */         \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(PIECERATE, Real)                       /* REAL */

#define JCPIECE_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYJOBEMPLOYEE, Unique | NoCase, "JOBCOSTID", "EMPLOYEEID")

TESPR_RECORD(JCPIECE, JCPW);
}
