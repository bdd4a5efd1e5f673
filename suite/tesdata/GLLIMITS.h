#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Saved definitions of the ledger's reports; payroll keeps its check register definitions here (Report
// "PR Check Register"). The fields payroll uses, in record order; the ledger's other positions are not
// declared. Dates are LONG day numbers, not packed DATEs.
#define GLLIMITS_FIELDS(F)                                                                                      \
    F(LimitID, ULong)                        /* ULONG; position 1 */                                            \
    F(USERID, Str<10>)                       /* STRING(10); 2 */                                                \
    F(Report, Str<30>)                       /* STRING(30); 3 */                                                \
    F(ReportTitle, Str<40>)                  /* STRING(40); 4 */                                                \
    F(MODIFYDATE, Long)                      /* LONG date; 5 */                                                 \
    F(SELECTEDFP, Byte)                      /* BYTE; 6 */                                                      \
    F(FPFROM, Dec<5, 0>)                     /* DECIMAL(5,0); 7 */                                              \
    F(FPTO, Dec<5, 0>)                       /* DECIMAL(5,0); 8 */                                              \
    F(SELECTEDJOURNALS, Byte)                /* BYTE; 10: 0 check dates, 1 posting dates */                     \
    F(SELECTEDDATES, Byte)                   /* BYTE; 13 */                                                     \
    F(DATEFROM, Long)                        /* LONG date; 14 */                                                \
    F(DATETO, Long)                          /* LONG date; 15 */                                                \
    F(SELECTEDCHECKS, Byte)                  /* BYTE; 19 */                                                     \
    F(INCLUDEMARKED, Byte)                   /* BYTE; 25 */                                                     \
    F(SELECTEDREF, Byte)                     /* BYTE; 28 */                                                     \
    F(CostCodeFrom, Str<10>)                 /* STRING(10); 35: first check number */                           \
    F(CostCodeTo, Str<10>)                   /* STRING(10); 36: last check number */                            \
    F(TYPEE, Byte)                           /* BYTE; 40: 0 employee id, 1 Social Security number */            \
    F(AccountFrom, Str<12>)                  /* STRING(12); 51: checking account */                             \
    F(LOCKED, Byte)                          /* BYTE; 61 */

#define GLLIMITS_KEYS(K)                                                                                        \
    K(KEYLIMITID, Unique | AutoInc, "LimitID")                                                                  \
    K(KEYREPORT, Duplicates | NoCase, "Report", "ReportTitle")

TESPR_RECORD(GLLIMITS, GLL);
}
