#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The managers of a job, one row per job and manager. Kept by the job-cost module; payroll reads the
// fields a profit share needs.
#define JCMANAGER_FIELDS(F)                                                                                     \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(EmployeeID, Long)                      /* LONG; the manager's payroll employee number */
#define JCMANAGER_KEYS(K)                                                                                       \
    K(KEYJOBID, Duplicates | NoCase, "JobID", "EmployeeID")
TESPR_RECORD(JCMANAGER, JCM);
}
