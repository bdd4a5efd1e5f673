#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// Payables invoices entered in a batch, kept by the payables module.
// Payroll only counts a batch's invoices, so only the batch number is declared: a text of ten
// characters holding the number's digits, left-aligned.
struct APINVB {
    Str<10> BATCHNO;                        // STRING(10)
};
TESPR_FILE(APINVB, APIB, BATCHNO);
TESPR_KEY(APINVB, APIB, KEYBATCHNO, Duplicates, "BATCHNO");
}
