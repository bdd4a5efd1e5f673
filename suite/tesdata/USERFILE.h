#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The suite's users, one row per user: name, report font, e-mail signature and the rights the payroll checks.
// Kept by the suite's user administration; only the fields payroll reads or writes are declared. The offsets
// of EditEmployees, ViewPayAmounts, ViewExecutivePayroll and ShowHoursEntered are fixed; the rest is placed here.
#define USERFILE_FIELDS(F)                                                                                      \
    F(RECORDID, Long)                        /* LONG */                                                         \
    F(USERID, Str<3>)                        /* STRING(3) */                                                    \
    F(FirstName, Str<20>)                    /* STRING(20) */                                                   \
    F(filler4, Str<1>)                       /* STRING(1); unnamed, kept as found; middle initial */            \
    F(LastName, Str<20>)                     /* STRING(20) */                                                   \
    F(ReportFontName, Str<20>)               /* STRING(20) */                                                   \
    F(ReportFontSize, Long)                  /* LONG */                                                         \
    F(ChangeWCCodes, Byte)                   /* BYTE; the four code rights are consecutive */                   \
    F(ChangeLBCodes, Byte)                   /* BYTE */                                                         \
    F(ChangeCertCodes, Byte)                 /* BYTE */                                                         \
    F(ChangeBillingCrafts, Byte)             /* BYTE */                                                         \
    F(filler12, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(ChangeFringes, Byte)                   /* BYTE */                                                         \
    F(ChangeUnions, Byte)                    /* BYTE; the union-setup right, which has no field name of its own */ \
    F(ViewWageRates, Byte)                   /* BYTE; the wage right: shows pay rates and salary on the employee form */ \
    F(PostPayrollTimesheets, Byte)           /* BYTE */                                                         \
    F(BackupBeforePosting, Byte)             /* BYTE */                                                         \
    F(EnterCommissions, Byte)                /* BYTE */                                                         \
    F(EnterHandchecks, Byte)                 /* BYTE */                                                         \
    F(EnterVoids, Byte)                      /* BYTE */                                                         \
    F(PrintChecks, Byte)                     /* BYTE */                                                         \
    F(EmployeeTabs, Str<20>)                 /* STRING(20); the employee form's tab rights: "0" at n hides tab n */ \
    F(PayrollAdministrator, Byte)            /* BYTE; may repair posted pay (the earnings detail repair) */     \
    F(filler22, Str<154>)                    /* STRING(154); unnamed, kept as found */                          \
    F(EditEmployees, Byte)                   /* BYTE */                                                         \
    F(filler24, Str<25>)                     /* STRING(25); unnamed, kept as found */                           \
    F(ViewPayAmounts, Byte)                  /* BYTE */                                                         \
    F(ViewExecutivePayroll, Byte)            /* BYTE */                                                         \
    F(filler27, Str<2>)                      /* STRING(2); unnamed, kept as found */                            \
    F(ShowHoursEntered, Byte)                /* BYTE */                                                         \
    F(EmailSignature, Str<500>)              /* STRING(500) */

#define USERFILE_KEYS(K)                                                                                        \
    K(KEYUSERID, Unique | NoCase, "USERID")

TESPR_RECORD(USERFILE, USR);
}
