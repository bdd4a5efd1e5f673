#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One employee's settings and period figures in one locality: additional local withholding and the gross,
// tax, other pay and tax-exempt deduction totals the posting service keeps (the gross family has dYTD
// before PY).
#define PREMPL_FIELDS(F)                                                                                            \
    F(RECORDID, ULong)                       /* ULONG */                                                            \
    F(EmployeeID, UShort)                    /* USHORT */                                                           \
    F(LocalityID, Str<5>)                    /* STRING(5) */                                                        \
    F(AdditionalLocal, Dec<9, 2>)            /* DECIMAL(9,2) */                                                     \
    F(AdditionalLocalType, Byte)             /* BYTE; 0 amount, 1 percent of gross */                               \
    F(WTDLocalGross, Real)                   /* REAL */                                                             \
    F(MTDLocalGross, Dec<15, 2>)             /* DECIMAL(15,2) */                                                    \
    F(Q1LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                    \
    F(Q2LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                    \
    F(Q3LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                    \
    F(Q4LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                    \
    F(YTDLocalGross, Dec<15, 2>)             /* DECIMAL(15,2) */                                                    \
    F(IYTDLocalGross, Dec<15, 2>)            /* DECIMAL(15,2) */                                                    \
    F(dYTDLocalGross, Dec<15, 2>)            /* DECIMAL(15,2) */                                                    \
    F(PYLocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                    \
    F(WTDLocalTax, Real)                     /* REAL */                                                             \
    F(MTDLocalTax, Dec<15, 2>)               /* DECIMAL(15,2) */                                                    \
    F(Q1LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                    \
    F(Q2LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                    \
    F(Q3LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                    \
    F(Q4LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                    \
    F(YTDLocalTax, Dec<15, 2>)               /* DECIMAL(15,2) */                                                    \
    F(IYTDLocalTax, Dec<15, 2>)              /* DECIMAL(15,2) */                                                    \
    F(PYLocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                    \
    F(WTDLocalOtherPay, Real)                /* REAL */                                                             \
    F(MTDLocalOtherPay, Dec<15, 2>)          /* DECIMAL(15,2) */                                                    \
    F(Q1LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                    \
    F(Q2LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                    \
    F(Q3LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                    \
    F(Q4LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                    \
    F(YTDLocalOtherPay, Dec<15, 2>)          /* DECIMAL(15,2) */                                                    \
    F(IYTDLocalOtherPay, Dec<15, 2>)         /* DECIMAL(15,2) */                                                    \
    F(PYLocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                    \
    F(WTDLocalNonTaxableDed, Real)           /* REAL */                                                             \
    F(MTDLocalNonTaxableDed, Dec<15, 2>)     /* DECIMAL(15,2) */                                                    \
    F(Q1LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                    \
    F(Q2LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                    \
    F(Q3LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                    \
    F(Q4LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                    \
    F(YTDLocalNonTaxableDed, Dec<15, 2>)     /* DECIMAL(15,2) */                                                    \
    F(IYTDLocalNonTaxableDed, Dec<15, 2>)    /* DECIMAL(15,2) */                                                    \
    F(PYLocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                    \
    F(LocTaxRaw, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                    \
    F(LocGrossRaw, Dec<9, 2>)                /* DECIMAL(9,2) */

#define PREMPL_KEYS(K)                                                                                              \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                    \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")                                                                      \
    K(KEYEMPLOYEELOCALITY, Unique | NoCase, "EmployeeID", "LocalityID")                                             \
    K(KEYLOCALID, Duplicates | NoCase, "LocalityID") /* finds a row from the locality alone */

TESPR_RECORD(PREMPL, PREL);
}
