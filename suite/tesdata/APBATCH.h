#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Payables invoice batches, kept by the payables module.
// Only the fields payroll reads are declared.
#define APBATCH_FIELDS(F)                                                                                       \
    F(BATCHID, UShort)                       /* USHORT */                                                       \
    F(DESCRIPTION, Str<25>)                  /* STRING(25) */                                                   \
    F(InUse, Str<3>)                         /* STRING(3); initials of the user entering invoices in the batch */

#define APBATCH_KEYS(K)                                                                                         \
    K(KEYBATCHID, Unique, "BATCHID")

TESPR_RECORD(APBATCH, APB);
}
