#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Other pay types: kinds of pay a timesheet carries besides hours and salary, with their exemptions, special
// withholding and the defaults a timesheet line of the type starts from. Five are built in and recognised by
// their description.
#define PROTHER_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG; pay items and timesheet lines store it */                \
    F(Description, Str<40>)                  /* STRING(40) */                                                   \
    F(GLAccount, Str<12>)                    /* STRING(12) */                                                   \
    F(TIMESHEETTYPE, Byte)                   /* BYTE; 3 taxable other pay, 4 non-taxable */                     \
    F(EXEMPTFEDTAX, Byte)                    /* BYTE */                                                         \
    F(EXEMPTSTATETAX, Byte)                  /* BYTE */                                                         \
    F(EXEMPTLOCALTAX, Byte)                  /* BYTE */                                                         \
    F(EXEMPTSDI, Byte)                       /* BYTE */                                                         \
    F(EXEMPTFUTA, Byte)                      /* BYTE */                                                         \
    F(EXEMPTSUTA, Byte)                      /* BYTE */                                                         \
    F(EXEMPTWCOMP, Byte)                     /* BYTE */                                                         \
    F(EXEMPTLIABILITY, Byte)                 /* BYTE */                                                         \
    F(EXEMPTSOCIALSECURITY, Byte)            /* BYTE; Tier I and II under railroad payroll */                   \
    F(EXEMPTMEDICARE, Byte)                  /* BYTE */                                                         \
    F(WCompCode, Str<8>)                     /* STRING(8) */                                                    \
    F(LiabCode, Str<8>)                      /* STRING(8) */                                                    \
    F(TAXSTATE, Str<2>)                      /* STRING(2); blank = none */                                      \
    F(UNEMPSTATE, Str<2>)                    /* STRING(2) */                                                    \
    F(Locality1, Str<5>)                     /* STRING(5) */                                                    \
    F(Locality2, Str<5>)                     /* STRING(5) */                                                    \
    F(CertID, Str<8>)                        /* STRING(8) */                                                    \
    F(FRINGETABLE, Short)                    /* SHORT; 0 = none */                                              \
    F(WCSTATE, Str<2>)                       /* STRING(2) */                                                    \
    F(LBSTATE, Str<2>)                       /* STRING(2) */                                                    \
    F(NOFRINGES, Byte)                       /* BYTE */                                                         \
    F(NODEDUCTIONS, Byte)                    /* BYTE */                                                         \
    F(Tips, Byte)                            /* BYTE; 1 marks the built-in tips types */                        \
    F(filler28, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(SPECIALTYPE, Str<1>)                   /* STRING(1); 'N', 'C', 'S' or blank */                            \
    F(NOVACATION, Byte)                      /* BYTE */                                                         \
    F(NOSICKPAY, Byte)                       /* BYTE */                                                         \
    F(NOPENSION, Byte)                       /* BYTE */                                                         \
    F(CostCode, Str<14>)                     /* STRING(14) */

#define PROTHER_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYDESCRIPTION, Unique, "Description") /* exact: "Taxable Other Pay" and "taxable other pay" differ */

TESPR_RECORD(PROTHER, PRO);
}
