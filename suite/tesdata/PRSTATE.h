#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One row per state, district, territory or Canadian province where the company withholds or pays payroll
// taxes: withholding, unemployment, disability, compensation and liability settings and the payables vendors.
#define PRSTATE_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(StateID, Str<2>)                       /* STRING(2) */                                                    \
    F(StateName, Str<20>)                    /* STRING(20) */                                                   \
    F(TaxID, Str<20>)                        /* STRING(20) */                                                   \
    F(WithholdingAccount, Str<12>)           /* STRING(12) */                                                   \
    F(Tax, Byte)                             /* BYTE */                                                         \
    F(Rounding, Byte)                        /* BYTE */                                                         \
    F(TaxBase, Str<1>)                       /* STRING(1) */                                                    \
    F(Cumulative, Byte)                      /* BYTE */                                                         \
    F(StandardDed, Str<1>)                   /* STRING(1) */                                                    \
    F(Exemptions, Str<1>)                    /* STRING(1) */                                                    \
    F(DeductFICA, Byte)                      /* BYTE */                                                         \
    F(DeductFederal, Byte)                   /* BYTE */                                                         \
    F(AnnualFedLimit, UShort)                /* USHORT */                                                       \
    F(AddWCEmployerAcct, Str<12>)            /* STRING(12) */                                                   \
    F(AddWCEmployeeAcct, Str<12>)            /* STRING(12) */                                                   \
    F(AddWCEmployerRate, Real)               /* REAL */                                                         \
    F(AddWCEmployeeRate, Real)               /* REAL */                                                         \
    F(AddWCDed, Byte)                        /* BYTE */                                                         \
    F(SDITYPE, Byte)                         /* BYTE */                                                         \
    F(SDIAccount, Str<12>)                   /* STRING(12) */                                                   \
    F(SDIWageLimit, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(SDIRate, Dec<5, 2>)                    /* DECIMAL(5,2) */                                                 \
    F(filler24, Str<12>)                     /* STRING(12); unnamed, kept as found */                           \
    F(filler25, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(SDIEMPLRRATE, Dec<5, 2>)               /* DECIMAL(5,2) */                                                 \
    F(UnempEmployerAcct, Str<12>)            /* STRING(12) */                                                   \
    F(UnemEmployeeAcct, Str<12>)             /* STRING(12) */                                                   \
    F(UnempEmployerRate, Real)               /* REAL */                                                         \
    F(UnempEmployeeRate, Real)               /* REAL */                                                         \
    F(UnempDed, Byte)                        /* BYTE */                                                         \
    F(UnempWageLimit, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(UNEMPWAGELIMITE, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(WCEmployerAcct, Str<12>)               /* STRING(12) */                                                   \
    F(WCEmployeeAcct, Str<12>)               /* STRING(12) */                                                   \
    F(WCBase, Byte)                          /* BYTE */                                                         \
    F(WCDeduction, Byte)                     /* BYTE */                                                         \
    F(WCWageLimit, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WCModFactor, Dec<7, 3>)                /* DECIMAL(7,3) */                                                 \
    F(WCPayPeriodLimit, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(LBEmployerAcct, Str<12>)               /* STRING(12) */                                                   \
    F(LBEmployeeAcct, Str<12>)               /* STRING(12) */                                                   \
    F(LBBase, Byte)                          /* BYTE */                                                         \
    F(LBDeduction, Byte)                     /* BYTE */                                                         \
    F(LBWageLimit, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(LBModFactor, Dec<7, 3>)                /* DECIMAL(7,3) */                                                 \
    F(LBPayPeriodLimit, Dec<7, 2>)           /* DECIMAL(7,2); narrower than WCPayPeriodLimit */                 \
    F(WTDEmplrUnemp, Real)                   /* REAL */                                                         \
    F(WTDEmpleUnemp, Real)                   /* REAL */                                                         \
    F(WTDEmplrWC, Real)                      /* REAL */                                                         \
    F(WTDEmpleWC, Real)                      /* REAL */                                                         \
    F(WTDEmplrLiab, Real)                    /* REAL */                                                         \
    F(WTDEmpleLiab, Real)                    /* REAL */                                                         \
    F(WTDSDIAmount, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(WTDAddWCDed, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDAddWCAccr, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(WTDTax, Real)                          /* REAL */                                                         \
    F(SalesTaxRate, Real)                    /* REAL */                                                         \
    F(SalesTaxMinimum, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(SalesTaxMaximum, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(FICADEDUCTLIMIT, Dec<7, 0>)            /* DECIMAL(7,0) */                                                 \
    F(TAXVENDORID, ULong)                    /* ULONG */                                                        \
    F(WCVENDORID, ULong)                     /* ULONG */                                                        \
    F(LBVENDORID, ULong)                     /* ULONG */                                                        \
    F(UNEMPVENDORID, ULong)                  /* ULONG */                                                        \
    F(SDIVENDORID, ULong)                    /* ULONG */                                                        \
    F(TAXBATCH, UShort)                      /* USHORT */                                                       \
    F(WCBATCH, UShort)                       /* USHORT */                                                       \
    F(LBBATCH, UShort)                       /* USHORT */                                                       \
    F(UNEMPBATCH, UShort)                    /* USHORT */                                                       \
    F(SDIBATCH, UShort)                      /* USHORT */                                                       \
    F(TAXCREATENEW, Byte)                    /* BYTE */                                                         \
    F(WCCREATENEW, Byte)                     /* BYTE */                                                         \
    F(LBCREATENEW, Byte)                     /* BYTE */                                                         \
    F(UNEMPCREATENEW, Byte)                  /* BYTE */                                                         \
    F(SDICREATENEW, Byte)                    /* BYTE */                                                         \
    F(UnempAccountNumber, Str<20>)           /* STRING(20) */                                                   \
    F(filler78, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler79, Dec<5, 2>)                   /* DECIMAL(5,2); unnamed, kept as found */                         \
    F(filler80, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler81, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler82, Dec<5, 2>)                   /* DECIMAL(5,2); unnamed, kept as found */                         \
    F(filler83, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler84, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler85, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(filler86, Dec<15, 2>)                  /* DECIMAL(15,2); unnamed, kept as found */                        \
    F(FUTACREDIT, Dec<5, 2>)                 /* DECIMAL(5,2) */

#define PRSTATE_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID") /* numbers the rows the lists find again */                    \
    K(KEYSTATEID, Unique | NoCase, "StateID")

TESPR_RECORD(PRSTATE, PRS);
}
