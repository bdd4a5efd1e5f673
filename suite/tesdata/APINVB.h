#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Payables invoices entered in a batch, kept by the payables module.
// Payroll only counts a batch's invoices, so only the batch number is declared: a text of ten
// characters holding the number's digits, left-aligned.
#define APINVB_FIELDS(F)                                                                                        \
    F(BATCHNO, Str<10>)                      /* STRING(10) */

#define APINVB_KEYS(K)                                                                                          \
    K(KEYBATCHNO, Duplicates, "BATCHNO")

TESPR_RECORD(APINVB, APIB);
}
