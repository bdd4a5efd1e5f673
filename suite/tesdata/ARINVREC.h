#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The receipts applied to receivable invoices, one row per invoice and receipt. Kept by the receivables
// module; read only here.
#define ARINVREC_FIELDS(F)                                                                                      \
    F(ReceiptNumber, Long)                   /* LONG; ARR:ReceiptNumber of the receipt applied */               \
    F(InvoiceID, ULong)                      /* ULONG; ARI:InvoiceID of the invoice it pays */
#define ARINVREC_KEYS(K)                                                                                        \
    K(KEYINVOICEID, Duplicates, "InvoiceID", "ReceiptNumber")
TESPR_RECORD(ARINVREC, ARIR);
}
