#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PRUNHD.h"
namespace tespr {
// One union fringe benefit table with its prevailing wage rates; a job-specific table names a job and craft.
#define PRUNTABL_FIELDS(F)                                                                                      \
    F(UNIONID, Str<10>)                      /* STRING(10); the union number as left-aligned text */            \
    F(TABLEID, UShort)                       /* USHORT */                                                       \
    F(Description, Str<30>)                  /* STRING(30) */                                                   \
    F(REGULARRATE, Real)                     /* REAL */                                                         \
    F(OVERTIMERATE, Real)                    /* REAL */                                                         \
    F(PremiumRate, Real)                     /* REAL */                                                         \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(CertID, Str<8>)                        /* STRING(8) */                                                    \
    F(filler9, Byte)                         /* BYTE; unnamed, kept as found */

#define PRUNTABL_KEYS(K)                                                                                        \
    K(KEYTABLEID, Unique, "TABLEID")                                                                            \
    K(KEYUNIONID, Duplicates | NoCase, "UNIONID", "TABLEID")                                                    \
    K(KEYJOBCERT, Duplicates | NoCase, "JobID", "CertID")                                                       \
    /* A union's tables go with it; the union number is matched as the text the tables hold. */

TESPR_RECORD(PRUNTABL, PRUT);
}
