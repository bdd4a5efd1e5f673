#pragma once
#include "platform/data/Records.h"
namespace tespr {
// A job's exceptions to the statement of compliance: a craft and the explanation the statement prints for
// it. Kept by the job-cost module; read only here.
#define JCEXCEPT_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(JOBID, Str<10>)                        /* STRING(10) */                                                   \
    F(CRAFT, Str<30>)                        /* STRING(30) */                                                   \
    F(EXPLANATION, Str<30>)                  /* STRING(30) */
#define JCEXCEPT_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYJOBID, Duplicates | NoCase, "JOBID")
TESPR_RECORD(JCEXCEPT, JCE);
}
