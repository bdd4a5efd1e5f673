#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Receivables receipts. Kept by the receivables module; payroll reads a receipt's date.
#define ARRCPT_FIELDS(F)                                                                                        \
    F(ReceiptNumber, Long)                   /* LONG */                                                         \
    F(ReceiptDate, Date)                     /* DATE */
#define ARRCPT_KEYS(K)                                                                                          \
    K(KEYRECEIPTNUMBER, Unique, "ReceiptNumber")
TESPR_RECORD(ARRCPT, ARR);
}
