#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One row per check run of a module that got as far as printing.
#define CHECKLOG_FIELDS(F)                                                                                      \
    F(LogID, Long)                           /* LONG; the file's auto-increment */                              \
    F(Module, Str<2>)                        /* STRING(2); "PR" for payroll */                                  \
    F(RunDate, Date)                         /* DATE */                                                         \
    F(UserID, Str<3>)                        /* STRING(3) */                                                    \
    F(RunFlag, Byte)                         /* BYTE */                                                         \
    F(Number2, ULong)                        /* ULONG; 0 from the payroll run */                                \
    F(Number3, ULong)                        /* ULONG; 0 from the payroll run */
#define CHECKLOG_KEYS(K)                                                                                        \
    K(KEYLOGID, Unique | AutoInc, "LogID")
TESPR_RECORD(CHECKLOG, CHKL);
}
