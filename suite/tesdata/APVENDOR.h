#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Payables vendors, kept by the payables module.
// Payroll only finds a vendor by its number, so only that field is declared.
#define APVENDOR_FIELDS(F)                                                                                      \
    F(VENDORID, ULong)                       /* ULONG */

#define APVENDOR_KEYS(K)                                                                                        \
    K(KEYVENDORID, Unique, "VENDORID")

TESPR_RECORD(APVENDOR, APV);
}
