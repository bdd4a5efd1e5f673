#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Payables invoices, kept by the payables module; payroll reads only what a payment notice names.
#define APINV_FIELDS(F)                                                                                         \
    F(InvoiceID, Long)                       /* LONG */                                                         \
    F(InvoiceType, Str<1>)                   /* STRING(1); 'T' trade, otherwise subcontract */                  \
    F(InvoiceNumber, Str<30>)                /* STRING(30) */                                                   \
    F(InvoiceDate, Date)                     /* DATE */                                                         \
    F(NoNotify, Byte)                        /* BYTE; 1 keeps the invoice's payments out of the e-mail journals */
#define APINV_KEYS(K)                                                                                           \
    K(KEYINVOICEID, Unique, "InvoiceID")
TESPR_RECORD(APINV, API);
}
