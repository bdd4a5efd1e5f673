#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The job-cost module's cost codes of a job: description, unit, the codes a timesheet line on the code takes,
// budget and cost to date. Kept by the job-cost module; read only here.
#define JCCOST_FIELDS(F) \
    F(RECORDID, Str<24>)                     /* STRING(24); job (10), cost-code digits blank-padded (10), cost type (4) */ \
    F(JOBID, Str<10>)                        /* STRING(10) */ \
    F(COSTCODE, Str<14>)                     /* STRING(14) */ \
    F(DESCRIPTION, Str<100>)                 /* STRING(100) */ \
    F(UNITOFMEASURE, Str<8>)                 /* STRING(8) */ \
    F(INACTIVE, Byte)                        /* BYTE */ \
    F(WCID, Str<8>)                          /* STRING(8) */ \
    F(LIABID, Str<8>)                        /* STRING(8) */ \
    F(CERTID, Str<8>)                        /* STRING(8) */ \
    F(FRINGETABLE, Short)                    /* SHORT */ \
    F(PIECERATE, Dec<9, 2>)                  /* DECIMAL(9,2) */ \
    F(BUDGET, Dec<15, 2>)                    /* DECIMAL(15,2) */ \
    F(COSTTODATE, Dec<15, 2>)                /* DECIMAL(15,2) */

#define JCCOST_KEYS(K) \
    K(KEYRECORDID, Unique | NoCase, "RECORDID") \
    K(KEYJOBCODETYPE, Duplicates | NoCase, "JOBID", "COSTCODE") \
    K(KEYENTRYMASK, Duplicates | NoCase, "COSTCODE")

TESPR_RECORD(JCCOST, JCC);
}
