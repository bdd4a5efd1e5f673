#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One employee's figures in one locality for one earnings year, as figure pairs (calculated, then user).
#define PRPRIORL_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(EarningsYear, UShort)                  /* USHORT */                                                       \
    F(LocalityID, Str<5>)                    /* STRING(5) */                                                    \
    F(Q1LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q1LocalGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q2LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2LocalGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q3LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3LocalGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q4LocalGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4LocalGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDLocalGross, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDLocalGrossUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q1LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1LocalTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2LocalTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3LocalTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4LocalTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4LocalTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDLocalTax, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDLocalTaxUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1LocalOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q2LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q2LocalOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q3LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q3LocalOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q4LocalOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q4LocalOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(YTDLocalOtherPay, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDLocalOtherPayUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q1LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q1LocalNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(Q2LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q2LocalNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(Q3LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q3LocalNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(Q4LocalNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q4LocalNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(YTDLocalNonTaxableDed, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(YTDLocalNonTaxableDedUser, Dec<15, 2>) /* DECIMAL(15,2) */

#define PRPRIORL_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEELOCALITYYEAR, Unique | NoCase, "EmployeeID", "LocalityID", "EarningsYear")                     \
    K(KEYEMPLOYEEYEAR, Duplicates, "EmployeeID", "EarningsYear")

TESPR_RECORD(PRPRIORL, PRPL);
}
