#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Receivable invoices of an unposted receivables batch; they have no paid status yet.
#define ARINVB_FIELDS(F)                                                                                        \
    F(InvoiceID, ULong)                      /* ULONG */                                                        \
    F(CustomerID, ULong)                     /* ULONG; ARC:CUSTOMERID */                                        \
    F(InvoiceNumber, Str<15>)                /* STRING(15) */                                                   \
    F(InvoiceDate, Date)                     /* DATE */                                                         \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(InvoiceAmount, Dec<15, 2>)             /* DECIMAL(15,2) */

#define ARINVB_KEYS(K)                                                                                          \
    K(KEYINVOICEID, Unique, "InvoiceID")                                                                        \
    K(KEYJOBID, Duplicates, "JobID", "InvoiceID")

TESPR_RECORD(ARINVB, ARIB);
}
