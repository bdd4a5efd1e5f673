#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The receivables module's sales commissions, one row per invoice and employee. Payroll tags a row to the
// unposted timesheet line that pays it (TIMHDID, TIMDETID, AMOUNTTOPAY set or cleared together) and only
// reads the rest; Paid and RECONCILEDAMOUNT are kept when pay is posted.
#define ARINVC_FIELDS(F)                                                                                        \
    F(CommissionID, ULong)                   /* ULONG */                                                        \
    F(EMPLOYEEID, ULong)                     /* ULONG; the payroll employee earning the commission */           \
    F(INVOICEID, ULong)                      /* ULONG; the invoice, in ARINV or ARINVB */                       \
    F(INVOICEPOSTED, Byte)                   /* BYTE; 0 = the invoice lies in ARINVB, else in ARINV */          \
    F(COMMISSIONABLE, Dec<15, 2>)            /* DECIMAL(15,2); receivables' own */                              \
    F(COMMISSIONPERCENT, Dec<7, 4>)          /* DECIMAL(7,4); receivables' own */                               \
    F(filler7, Str<3>)                       /* STRING(3); receivables' own, kept as found */                   \
    F(COMMISSIONAMOUNT, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(TIMHDID, ULong)                        /* ULONG; PRTH:TimesheetID tagged to, 0 = none */                  \
    F(RECONCILEDAMOUNT, Dec<15, 2>)          /* DECIMAL(15,2); part already paid */                             \
    F(AMOUNTTOPAY, Dec<15, 2>)               /* DECIMAL(15,2); what the tagged line pays */                     \
    F(TIMDETID, ULong)                       /* ULONG; PRTD:DetailID paying it, 0 = none */                     \
    F(Paid, Byte)                            /* BYTE; 1 = paid to the employee */                               \
    F(JOBID, Str<10>)                        /* STRING(10); job of the invoice */

#define ARINVC_KEYS(K)                                                                                          \
    K(KEYCOMMISSIONID, Unique | AutoInc, "CommissionID")                                                        \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")                                                                  \
    K(KEYTIMHDID, Duplicates, "TIMHDID")

TESPR_RECORD(ARINVC, ARIC);
}
