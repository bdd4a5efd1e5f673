#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// Payables invoice batches, kept by the payables module.
// Only the fields payroll reads are declared.
struct APBATCH {
    UShort BATCHID;                         // USHORT
    Str<25> DESCRIPTION;                    // STRING(25)
    Str<3> InUse;                           // STRING(3); initials of the user entering invoices in the batch
};
TESPR_FILE(APBATCH, APB, BATCHID, DESCRIPTION, InUse);
TESPR_KEY(APBATCH, APB, KEYBATCHID, Unique, "BATCHID");
}
