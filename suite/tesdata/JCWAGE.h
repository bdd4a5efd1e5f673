#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The job-cost module's prevailing wages of a job by certified craft, with the craft's fringe table. Kept by
// the job-cost module; read only here.
#define JCWAGE_FIELDS(F)                                                                                        \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(JOBID, Str<10>)                        /* STRING(10) */                                                   \
    F(CERTID, Str<8>)                        /* STRING(8) */                                                    \
    F(REGULARRATE, Real)                     /* REAL */                                                         \
    F(OVERTIMERATE, Real)                    /* REAL */                                                         \
    F(PREMIUMRATE, Real)                     /* REAL */                                                         \
    F(FRINGETABLE, Short)                    /* SHORT */                                                        \
    F(filler7, Str<4>)                       /* STRING(4); unnamed, kept as found */                            \
    F(FRINGESOURCE, Str<1>)                  /* STRING(1); 'J' = the union table of this job and craft */       \
    F(LaborClass, Str<20>)                   /* STRING(20); the labour classification the XML exports name */

#define JCWAGE_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYJOBCERT, Unique | NoCase, "JOBID", "CERTID")

TESPR_RECORD(JCWAGE, JCW);
}
