#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Posted receivable invoices, kept by the receivables module; payroll reads the fields a commission shows.
#define ARINV_FIELDS(F)                                                                                         \
    F(InvoiceID, ULong)                      /* ULONG */                                                        \
    F(CustomerID, ULong)                     /* ULONG; ARC:CUSTOMERID */                                        \
    F(InvoiceNumber, Str<15>)                /* STRING(15) */                                                   \
    F(InvoiceDate, Date)                     /* DATE */                                                         \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(PaidStatus, Str<1>)                    /* STRING(1); "P" = paid by the customer */                        \
    F(InvoiceAmount, Dec<15, 2>)             /* DECIMAL(15,2) */

#define ARINV_KEYS(K)                                                                                           \
    K(KEYINVOICEID, Unique, "InvoiceID")                                                                        \
    K(KEYJOBID, Duplicates, "JobID", "InvoiceID")

TESPR_RECORD(ARINV, ARI);
}
