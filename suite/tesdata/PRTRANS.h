#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The posted pay transactions: one employee's pay from one posting, its hours, earnings, taxes, net pay and,
// once printed, its check. Written by the posting service; the check run stamps its check.
// The named fields sit at their stated offsets; the rest of the record is kept as found. Among the unnamed
// spans are the earnings accruals and wage bases the posting service writes (TXFringes,
// MCAccrued, FedUnemp, WCWithheld, WCAccrued, LiabWithheld, LiabAccrued, StateUnempAccr, StateUnempWith,
// FREmpleTotal, FREmplrTotal, the taxable wages MCWages to Loc2Wages beside FedWages, REPORTEDTIPS, SSTIPS),
// whose places are not settled here.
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
    F(filler25, Str<48>)                     /* STRING(48); unnamed, kept as found */                           \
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
    F(filler36, Str<16>)                     /* STRING(16); unnamed, kept as found */                           \
    F(State, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(Local, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(filler39, Str<64>)                     /* STRING(64); unnamed, kept as found */                           \
    F(SDIWithheld, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(CheckingAccount, Str<12>)              /* STRING(12) */                                                   \
    F(SSWages, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(filler42, Str<8>)                      /* STRING(8); unnamed, kept as found */                            \
    F(FedWages, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(filler44, Str<104>)                    /* STRING(104); unnamed, kept as found */                          \
    F(EICPaid, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(filler46, Str<1>)                      /* STRING(1); unnamed, kept as found */                            \
    F(Voided, ULong)                         /* ULONG; 0 = not voided */                                        \
    F(filler48, Str<38>)                     /* STRING(38); unnamed, kept as found */                           \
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
