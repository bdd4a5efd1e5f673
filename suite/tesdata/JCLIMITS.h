#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The job-cost report limits; the payroll library keeps here the managers of a profit-sharing definition,
// one row each, with the manager's nine profit-share percentages as text.
#define JCLIMITS_FIELDS(F)                                                                                      \
    F(LIMITID, ULong)                        /* ULONG */                                                        \
    F(Report, Str<30>)                       /* STRING(30): "Commission Profit Share Detail" */                 \
    F(MANAGER, Str<30>)                      /* STRING(30) */                                                   \
    F(MANAGERID, ULong)                      /* ULONG */                                                        \
    F(ShareRates, Str<500>)                  /* STRING(500): nine groups "9.99" */                              \
    F(BillingType, Long)                     /* LONG: PRLIM:LimitID of the definition */

#define JCLIMITS_KEYS(K)                                                                                        \
    K(KEYLIMITID, Unique | AutoInc, "LIMITID")                                                                  \
    K(KEYREPORT, Duplicates | NoCase, "Report", "BillingType", "LIMITID")

TESPR_RECORD(JCLIMITS, JCL);
}
