#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The posted pay transactions: one employee's pay from one posting, its hours, earnings, taxes, net pay and,
// once printed, its check. Written by the posting service; the check run stamps its check.
// The fields the check run reads sit at their stated offsets; the accruals, the taxable wages per tax
// (SSWages at 398 to Loc2Wages) and the tips the posting service writes fill the spans between them. What is
// still unnamed is kept as found.
#define PRTRANS_FIELDS(F)                                                                                       \
    F(TransID, Long)                         /* LONG */                                                         \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(BatchID, Str<10>)                      /* STRING(10) */                                                   \
    F(Paid, Byte)                            /* BYTE; 0 posted, 2 print record built, 1 paid */                 \
    F(PeriodEndDate, Date)                   /* DATE */                                                         \
    F(FPPosted, UShort)                      /* USHORT */                                                       \
    F(FPPostedLabel, Str<5>)                 /* STRING(5) */                                                    \
    F(PostedJournalNo, Long)                 /* LONG */                                                         \
    F(FPPaid, UShort)                        /* USHORT */                                                       \
    F(FPPaidLabel, Str<5>)                   /* STRING(5) */                                                    \
    F(CheckNo, Str<15>)                      /* STRING(15) */                                                   \
    F(CheckDate, Date)                       /* DATE */                                                         \
    F(PaidJournalNo, Long)                   /* LONG */                                                         \
    F(GrossPay, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(RegHours, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(OvtHours, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(PremiumHours, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(filler18, Str<24>)                     /* STRING(24); unnamed, kept as found */                           \
    F(VacationHours, Dec<7, 2>)              /* DECIMAL(7,2) */                                                 \
    F(SickHours, Dec<7, 2>)                  /* DECIMAL(7,2) */                                                 \
    F(PensionHours, Dec<7, 2>)               /* DECIMAL(7,2) */                                                 \
    F(RegEarnings, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(OvtEarnings, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(PremiumEarnings, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(TXFringes, Dec<15, 2>)                 /* DECIMAL(15,2); taxable fringes */                           \
    F(VacationAccrued, Dec<15, 2>)           /* DECIMAL(15,2); time off accrued, in its unit */                 \
    F(SickAccrued, Dec<15, 2>)               /* DECIMAL(15,2) */                                            \
    F(PensionAccrued, Dec<15, 2>)            /* DECIMAL(15,2) */                                            \
    F(filler25, Str<16>)                     /* STRING(16); unnamed, kept as found */                       \
    F(NetPay, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(filler27, Str<8>)                      /* STRING(8); unnamed, kept as found */                            \
    F(NonTaxPay, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(VacationPay, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(SickPay, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(PensionPay, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Federal, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(SSWithheld, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(SSAccrued, Dec<15, 2>)                 /* DECIMAL(15,2); employer Social Security */                      \
    F(MCWithheld, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(MCAccrued, Dec<15, 2>)                 /* DECIMAL(15,2); employer Medicare */                         \
    F(FedUnemp, Dec<15, 2>)                  /* DECIMAL(15,2); FUTA accrued */                              \
    F(State, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(Local, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(WCWithheld, Dec<15, 2>)                /* DECIMAL(15,2) */                                            \
    F(WCAccrued, Dec<15, 2>)                 /* DECIMAL(15,2) */                                            \
    F(LiabWithheld, Dec<15, 2>)              /* DECIMAL(15,2) */                                            \
    F(LiabAccrued, Dec<15, 2>)               /* DECIMAL(15,2) */                                            \
    F(StateUnempAccr, Dec<15, 2>)            /* DECIMAL(15,2) */                                            \
    F(StateUnempWith, Dec<15, 2>)            /* DECIMAL(15,2) */                                            \
    F(FREmpleTotal, Dec<15, 2>)              /* DECIMAL(15,2) */                                            \
    F(FREmplrTotal, Dec<15, 2>)              /* DECIMAL(15,2) */                                            \
    F(SDIWithheld, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(CheckingAccount, Str<12>)              /* STRING(12) */                                                   \
    F(SSWages, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(MCWages, Dec<15, 2>)                   /* DECIMAL(15,2) */                                            \
    F(FedWages, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(FUTAWages, Dec<15, 2>)                 /* DECIMAL(15,2) */                                            \
    F(StateWages, Dec<15, 2>)                /* DECIMAL(15,2) */                                            \
    F(SUTAWages, Dec<15, 2>)                 /* DECIMAL(15,2) */                                            \
    F(WCWages, Dec<15, 2>)                   /* DECIMAL(15,2) */                                            \
    F(LBWages, Dec<15, 2>)                   /* DECIMAL(15,2) */                                            \
    F(SDIWages, Dec<15, 2>)                  /* DECIMAL(15,2) */                                            \
    F(LocWages, Dec<15, 2>)                  /* DECIMAL(15,2) */                                            \
    F(Loc2Wages, Dec<15, 2>)                 /* DECIMAL(15,2) */                                            \
    F(filler44, Str<8>)                      /* STRING(8); unnamed, kept as found */                        \
    F(REPORTEDTIPS, Dec<15, 2>)              /* DECIMAL(15,2) */                                            \
    F(SSTIPS, Dec<15, 2>)                    /* DECIMAL(15,2) */                                            \
    F(filler44b, Str<16>)                    /* STRING(16); unnamed, kept as found */                       \
    F(EICPaid, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(DirectDeposit, Byte)                   /* BYTE; 1 = paid by a direct-deposit voucher, set when posted */  \
    F(Voided, ULong)                         /* ULONG; 0 = not voided */                                        \
    F(CommissionPay, Dec<15, 2>)             /* DECIMAL(15,2); commission paid on the check */                 \
    F(filler48, Str<30>)                     /* STRING(30); unnamed, kept as found */                           \
    F(T2WITHHELD, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(T2ACCRUED, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(filler51, Str<9>)                      /* STRING(9); unnamed, kept as found */                            \
    F(PayMonth, Str<1>)                      /* STRING(1); 'J' or 'D' */

#define PRTRANS_KEYS(K)                                                                                         \
    K(KEYTRANSID, Unique, "TransID")                                                                            \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID", "TransID")                                                       \
    K(KEYPAID, Duplicates, "Paid", "EmployeeID")                                                                \
    K(KEYEMPLOYEECHECK, Duplicates | NoCase, "EmployeeID", "CheckNo")                                           \
    K(KEYPOSTEDJOURNAL, Duplicates, "PostedJournalNo")                                                          \
    K(KEYCHECKNO, Duplicates | NoCase, "CheckNo")                                                               \
    K(KEYEMPLOYEEFPPAID, Duplicates, "EmployeeID", "FPPaid")                                                    \
    K(KEYFPPOSTED, Duplicates, "FPPosted")                                                                      \
    K(KEYPAIDJOURNALNO, Duplicates, "PaidJournalNo")

TESPR_RECORD(PRTRANS, PRTR);

// PRTRANSALIAS (PRTR1): a second buffer on the posted transactions.
using PRTRANSALIAS = Alias<PRTRANS>;
}
