#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// Jobs, kept by the job-cost module.
// Only the fields payroll reads are declared.
struct JCHEADER {
    Str<10> JOBID;                          // STRING(10)
    Str<50> JOBNAME;                        // STRING(50)
};
TESPR_FILE(JCHEADER, JCH, JOBID, JOBNAME);
TESPR_KEY(JCHEADER, JCH, KEYJOBID, Unique | NoCase, "JOBID");
}
