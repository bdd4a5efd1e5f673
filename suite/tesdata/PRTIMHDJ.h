#pragma once
#include "platform/data/Records.h"
namespace tespr {
// A job timesheet header: groups the lines of one job in one batch (their PRTD:JOBTIMESHEETID).
#define PRTIMHDJ_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(filler2, Str<2>)                       /* STRING(2); unnamed, kept as found */                            \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(BATCHID, Str<10>)                      /* STRING(10); PRB:BatchID written as text */                      \
    F(ENDDATE, Date)                         /* DATE */                                                         \
    F(JOBTIMESHEETID, ULong)                 /* ULONG; unique in the file */                                    \
    F(LastTimesheetDate, Date)               /* DATE */                                                         \
    F(filler8, Str<16>)                      /* STRING(16); unnamed, kept as found */

#define PRTIMHDJ_KEYS(K)                                                                                        \
    K(KEYJOBTIMESHEETID, Unique | AutoInc, "JOBTIMESHEETID") /* a new job timesheet takes the next number */   \
    K(KEYBATCHID, Duplicates, "BATCHID")                                                                        \
    K(KEYBATCHJOB, Duplicates, "BATCHID", "JobID")

TESPR_RECORD(PRTIMHDJ, PRTHJ);
}
