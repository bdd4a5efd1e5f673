#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The payables module's saved definitions. Payroll keeps the benefit programs of its certified payroll
// definitions here (REPORT "CertifiedReportBenefitProgram", VendorFrom the definition's PRLIM:LimitID);
// only the fields it uses are declared.
#define APLIMITS_FIELDS(F)                                                                                      \
    F(LIMITID, ULong)                        /* ULONG */                                                        \
    F(REPORT, Str<30>)                       /* STRING(30) */                                                   \
    F(VendorFrom, Long)                      /* LONG */                                                         \
    F(NameFrom, Str<50>)                     /* STRING(50) */                                                   \
    F(NameTo, Str<50>)                       /* STRING(50) */                                                   \
    F(LienCPFilename, Str<250>)              /* STRING(250) */                                                  \
    F(LienUPFilename, Str<250>)              /* STRING(250) */                                                  \
    F(LIENCFFILENAME, Str<250>)              /* STRING(250) */                                                  \
    F(LienUFFilename, Str<250>)              /* STRING(250) */
#define APLIMITS_KEYS(K)                                                                                        \
    K(KEYLIMITID, Unique | AutoInc, "LIMITID")                                                                  \
    K(KEYREPORT, Duplicates | NoCase, "REPORT", "LIMITID")                                                      \
    K(KEYREPORTVENDOR, Duplicates | NoCase, "REPORT", "VendorFrom", "LIMITID")
TESPR_RECORD(APLIMITS, APL);
}
