#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The cost codes of job cost, kept by the job-cost module.
// Only the fields payroll reads are declared.
#define JCCODE_FIELDS(F)                                                                                        \
    F(COSTCODE, Str<10>)                     /* STRING(10) */                                                   \
    F(DESCRIPTION, Str<100>)                 /* STRING(100) */

#define JCCODE_KEYS(K)                                                                                          \
    K(KEYCOSTCODE, Unique | NoCase, "COSTCODE")

TESPR_RECORD(JCCODE, JCD);
}
