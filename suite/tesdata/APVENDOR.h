#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// Payables vendors, kept by the payables module.
// Payroll only finds a vendor by its number, so only that field is declared.
struct APVENDOR {
    ULong VENDORID;                         // ULONG
};
TESPR_FILE(APVENDOR, APV, VENDORID);
TESPR_KEY(APVENDOR, APV, KEYVENDORID, Unique, "VENDORID");
}
